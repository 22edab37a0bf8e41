/*
 * Turns a module's label into a function that builds that module's page. The lookup goes to a
 * table set for tests if there is one, otherwise to the program's own table. Only the factory is
 * handed over: no page exists until the caller runs it with a ShellContext. Both tables are keyed
 * by the module's fixed label, not by the title shown to the user, and a label without an entry
 * gives an empty factory.
 */
#include "ui/shell/module_pages.h"

#include "ui/activity/activity_page.h"
#include "ui/audits/audits_page.h"
#include "ui/batches/batches_page.h"
#include "ui/brands/brands_page.h"
#include "ui/caja/caja_page.h"
#include "ui/categories/categories_page.h"
#include "ui/commissions/commissions_page.h"
#include "ui/config/configuracion_page.h"
#include "ui/customers/customers_page.h"
#include "ui/dashboard/dashboard_page.h"
#include "ui/datos/datos_page.h"
#include "ui/expenses/expenses_page.h"
#include "ui/help/help_page.h"
#include "ui/layaways/layaways_page.h"
#include "ui/payables/payables_page.h"
#include "ui/payroll/payroll_page.h"
#include "ui/pos/pos_screen.h"
#include "ui/products/products_page.h"
#include "ui/promotions/promotions_page.h"
#include "ui/purchase_orders/purchase_orders_page.h"
#include "ui/purchases/purchases_page.h"
#include "ui/quotes/quotes_page.h"
#include "ui/receivables/receivables_page.h"
#include "ui/repairs/repairs_page.h"
#include "ui/reports/reports_page.h"
#include "ui/restock/restock_page.h"
#include "ui/shell/tray_service.h"
#include "ui/shifts/shifts_page.h"
#include "ui/stock_history/stock_history_page.h"
#include "ui/suppliers/suppliers_page.h"
#include "ui/tables/tables_page.h"
#include "ui/transfers/transfers_page.h"
#include "ui/units/units_page.h"
#include "ui/users/users_page.h"
#include "ui/variants/variants_page.h"
#include "ui/ventas/ventas_page.h"

namespace {

// One entry per module; each area plugs its page into its own line.
QHash<QString, ModulePageFactory> programPages() {
    // The keys must equal the labels in ShellModule::all() letter for letter, accents included,
    // because the hash compares them exactly: "Auditoria" would not find "Auditoría". Pages that
    // can lead to another module are given shell.goTo; the rest leave the context unused. No page
    // is given a parent here, so whoever runs the factory must take ownership of the result.
    return {
        {QStringLiteral("Inicio"),
         [](const ShellContext& shell) { return new DashboardPage(shell.goTo); }},
        {QStringLiteral("POS"),
         [](const ShellContext& shell) { return new PosScreen(shell.goTo); }},
        {QStringLiteral("Caja"), [](const ShellContext&) { return new CajaPage; }},
        {QStringLiteral("Mesas"),
         [](const ShellContext& shell) { return new TablesPage(shell.goTo); }},
        {QStringLiteral("Ventas"),
         [](const ShellContext& shell) { return new VentasPage(shell.goTo); }},
        {QStringLiteral("Cotizaciones"), [](const ShellContext&) { return new QuotesPage; }},
        {QStringLiteral("Por cobrar"), [](const ShellContext&) { return new ReceivablesPage; }},
        {QStringLiteral("Apartados"), [](const ShellContext&) { return new LayawaysPage; }},
        {QStringLiteral("Reparaciones"), [](const ShellContext&) { return new RepairsPage; }},
        {QStringLiteral("Clientes"), [](const ShellContext&) { return new CustomersPage; }},
        {QStringLiteral("Productos"), [](const ShellContext&) { return new ProductsPage; }},
        {QStringLiteral("Promociones"), [](const ShellContext&) { return new PromotionsPage; }},
        {QStringLiteral("Qué comprar"), [](const ShellContext&) { return new RestockPage; }},
        {QStringLiteral("Auditoría"), [](const ShellContext&) { return new AuditsPage; }},
        {QStringLiteral("Historial"), [](const ShellContext&) { return new StockHistoryPage; }},
        {QStringLiteral("Traslados"), [](const ShellContext&) { return new TransfersPage; }},
        {QStringLiteral("Vencimientos"), [](const ShellContext&) { return new BatchesPage; }},
        {QStringLiteral("Categorías"), [](const ShellContext&) { return new CategoriesPage; }},
        {QStringLiteral("Marcas"), [](const ShellContext&) { return new BrandsPage; }},
        {QStringLiteral("Unidades"), [](const ShellContext&) { return new UnitsPage; }},
        {QStringLiteral("Variantes"), [](const ShellContext&) { return new VariantsPage; }},
        {QStringLiteral("Compras"), [](const ShellContext&) { return new PurchasesPage; }},
        {QStringLiteral("Pedidos"), [](const ShellContext&) { return new PurchaseOrdersPage; }},
        {QStringLiteral("Proveedores"), [](const ShellContext&) { return new SuppliersPage; }},
        {QStringLiteral("Por pagar"), [](const ShellContext&) { return new PayablesPage; }},
        {QStringLiteral("Gastos"), [](const ShellContext&) { return new ExpensesPage; }},
        {QStringLiteral("Planilla"), [](const ShellContext&) { return new PayrollPage; }},
        {QStringLiteral("Comisiones"), [](const ShellContext&) { return new CommissionsPage; }},
        {QStringLiteral("Turnos"), [](const ShellContext&) { return new ShiftsPage; }},
        {QStringLiteral("Bitácora"), [](const ShellContext&) { return new ActivityPage; }},
        {QStringLiteral("Informes"),
         [](const ShellContext& shell) { return new ReportsPage(shell.goTo); }},
        {QStringLiteral("Usuarios"), [](const ShellContext&) { return new UsersPage; }},
        {QStringLiteral("Datos"), [](const ShellContext&) { return new DatosPage; }},
        {QStringLiteral("Config"),
         [](const ShellContext&) {
             // The page gets a reader and a writer rather than a value. The setting stays in
             // TrayService, and each call asks the service at that moment, not when the page was
             // built.
             return new ConfiguracionPage(
                 {[] { return TrayService::instance().minimizar(); },
                  [](bool on) { TrayService::instance().setMinimizar(on); }});
         }},
        {QStringLiteral("Ayuda"), [](const ShellContext& shell) { return new HelpPage(shell.goTo); }},
    };
}

// Keeps the override in one place for the lookup and for the setter, which changes it through the
// returned reference. It starts as nullopt, meaning no override. A table without entries is
// something else: it counts as set and leaves every module without a page.
std::optional<QHash<QString, ModulePageFactory>>& testPages() {
    static std::optional<QHash<QString, ModulePageFactory>> pages;
    return pages;
}

}  // namespace

// Returns a copy of the factory. Check it before running it, since calling an empty std::function
// throws std::bad_function_call. While an override is set there is no fallback: a label it lacks
// gives an empty factory even if the program has a page for it.
ModulePageFactory ModulePages::factoryFor(const QString& label) {
    if (testPages())
        return testPages()->value(label);
    // Built once, at the first lookup that finds no override, and kept for the rest of the run.
    static const QHash<QString, ModulePageFactory> pages = programPages();
    return pages.value(label);
}

// Takes effect from the next lookup on. Factories already handed out, and pages already built,
// stay as they are.
void ModulePages::overrideForTesting(std::optional<QHash<QString, ModulePageFactory>> factories) {
    testPages() = std::move(factories);
}
