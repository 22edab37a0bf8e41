/*
 * Holds the fixed table of the shell's modules and decides which of them the signed-in user gets.
 * The table is built once and holds only requirements: rights, optional modules and titles are
 * looked up again at each call, so a change of user or settings needs no rebuild. visible()
 * applies both the optional modules and the rights, while refusalFor() looks at the rights alone.
 * Both rest on allowedToSignedIn().
 */
#include "ui/shell/shell_module.h"

#include "auth/auth_service.h"
#include "auth/permission_refusal.h"
#include "data/settings/business_kind.h"
#include "data/settings/optional_modules.h"

namespace {

// Named because the table and displayLabel() must use the same text. If the two differed, the
// module would lose the title of its business kind.
const QString kProducts = QStringLiteral("Productos");
const QString kQuotes = QStringLiteral("Cotizaciones");

// The optional part of a table row. Rows name only the fields they need, and designated
// initialisers must follow the order of declaration: adminOnly, permission, section,
// optionalModule.
struct Flags {
    bool adminOnly = false;
    QString permission = {};
    QString section = {};
    QString optionalModule = {};
};

ShellModule module(const QString& icon, const QString& selectedIcon, const QString& label,
                   const Flags& flags = {}) {
    // Filled by position, so this must follow the field order of ShellModule. The last three are
    // all strings, and swapping two of them would still compile.
    return {icon,          selectedIcon,        label, flags.adminOnly, flags.permission,
            flags.section, flags.optionalModule};
}

// For modules that use the same icon whether selected or not.
ShellModule module(const QString& icon, const QString& label, const Flags& flags = {}) {
    return module(icon, icon, label, flags);
}

QList<ShellModule> buildAll() {
    const QString viewReports = QStringLiteral("view_reports");
    const QString editProducts = QStringLiteral("edit_products");
    const QString adjustStock = QStringLiteral("adjust_stock");
    // The order of the rows is the order of the sidebar. A section is set only on the row that
    // opens it, and the rows after it stand under that heading until the next one, so moving a row
    // can change its heading. Each label also needs an entry of the same spelling in the page
    // table.
    return {
        module(QStringLiteral("space_dashboard"), QStringLiteral("dashboard"),
               QStringLiteral("Inicio"), {.adminOnly = true}),
        module(QStringLiteral("point_of_sale"), QStringLiteral("POS")),
        module(QStringLiteral("account_balance_wallet"), QStringLiteral("Caja")),
        module(QStringLiteral("table_restaurant"), QStringLiteral("Mesas"),
               {.optionalModule = QStringLiteral("Mesas")}),
        module(QStringLiteral("receipt_long"), QStringLiteral("Ventas"),
               {.permission = viewReports, .section = QStringLiteral("Ventas")}),
        module(QStringLiteral("description"), kQuotes, {.optionalModule = kQuotes}),
        module(QStringLiteral("request_quote"), QStringLiteral("Por cobrar")),
        module(QStringLiteral("inventory"), QStringLiteral("Apartados"),
               {.optionalModule = QStringLiteral("Apartados")}),
        module(QStringLiteral("build"), QStringLiteral("Reparaciones"),
               {.optionalModule = QStringLiteral("Reparaciones")}),
        module(QStringLiteral("people_outline"), QStringLiteral("people"),
               QStringLiteral("Clientes")),
        module(QStringLiteral("inventory_2"), kProducts,
               {.permission = editProducts, .section = QStringLiteral("Inventario")}),
        module(QStringLiteral("local_offer"), QStringLiteral("Promociones"),
               {.permission = editProducts}),
        module(QStringLiteral("shopping_basket"), QStringLiteral("Qué comprar"),
               {.permission = editProducts}),
        module(QStringLiteral("checklist"), QStringLiteral("Auditoría"),
               {.permission = adjustStock}),
        module(QStringLiteral("history"), QStringLiteral("Historial"), {.permission = adjustStock}),
        module(QStringLiteral("sync_alt"), QStringLiteral("Traslados"),
               {.permission = adjustStock, .optionalModule = QStringLiteral("Traslados")}),
        module(QStringLiteral("event_available"), QStringLiteral("Vencimientos"),
               {.permission = editProducts, .optionalModule = QStringLiteral("Vencimientos")}),
        module(QStringLiteral("folder_open"), QStringLiteral("folder"),
               QStringLiteral("Categorías"), {.permission = editProducts}),
        module(QStringLiteral("sell"), QStringLiteral("Marcas"), {.permission = editProducts}),
        module(QStringLiteral("straighten"), QStringLiteral("Unidades"),
               {.permission = editProducts}),
        module(QStringLiteral("style"), QStringLiteral("Variantes"),
               {.permission = editProducts, .optionalModule = QStringLiteral("Variantes")}),
        module(QStringLiteral("local_shipping"), QStringLiteral("Compras"),
               {.adminOnly = true, .section = QStringLiteral("Compras")}),
        module(QStringLiteral("assignment"), QStringLiteral("Pedidos"),
               {.adminOnly = true, .optionalModule = QStringLiteral("Pedidos")}),
        module(QStringLiteral("storefront"), QStringLiteral("Proveedores"), {.adminOnly = true}),
        module(QStringLiteral("account_balance"), QStringLiteral("Por pagar"), {.adminOnly = true}),
        module(QStringLiteral("receipt"), QStringLiteral("Gastos"),
               {.permission = QStringLiteral("cash_out"), .section = QStringLiteral("Finanzas")}),
        module(QStringLiteral("groups"), QStringLiteral("Planilla"),
               {.adminOnly = true, .optionalModule = QStringLiteral("Planilla")}),
        module(QStringLiteral("percent"), QStringLiteral("Comisiones"),
               {.adminOnly = true, .optionalModule = QStringLiteral("Comisiones")}),
        module(QStringLiteral("schedule"), QStringLiteral("Turnos"),
               {.optionalModule = QStringLiteral("Turnos")}),
        module(QStringLiteral("manage_search"), QStringLiteral("Bitácora"), {.adminOnly = true}),
        module(QStringLiteral("insights"), QStringLiteral("Informes"), {.permission = viewReports}),
        module(QStringLiteral("manage_accounts"), QStringLiteral("Usuarios"),
               {.adminOnly = true, .section = QStringLiteral("Sistema")}),
        module(QStringLiteral("backup"), QStringLiteral("Datos"), {.adminOnly = true}),
        module(QStringLiteral("settings"), QStringLiteral("Config"), {.adminOnly = true}),
        module(QStringLiteral("help_outline"), QStringLiteral("help"), QStringLiteral("Ayuda")),
    };
}

}  // namespace

// Asked anew on each call, so the title follows the current business kind while the label stays
// the same.
QString ShellModule::displayLabel() const {
    if (label == kProducts)
        return BusinessKind::current().shop.productsTitle;
    if (label == kQuotes)
        return BusinessKind::current().shop.quotesTitle;
    return label;
}

const QList<ShellModule>& ShellModule::all() {
    static const QList<ShellModule> modules = buildAll();
    return modules;
}

// Administrators pass whatever the row says. Others are refused an adminOnly row, and otherwise
// pass if the row names no permission or they hold it. A cashier with only view_reports gets
// "Caja" and "Ventas", but neither "Compras", which is adminOnly, nor "Productos", which asks for
// edit_products. Whether an optional module is on is not looked at here.
bool ShellModule::allowedToSignedIn() const {
    const AuthService& auth = AuthService::instance();
    return auth.isAdmin() || (!adminOnly && (permission.isEmpty() || auth.can(permission)));
}

QList<ShellModule> ShellModule::visible() {
    QList<ShellModule> shown;
    for (const ShellModule& row : all()) {
        // Comes before the rights, so a module that is switched off is hidden from administrators
        // too.
        if (!row.optionalModule.isEmpty() && !OptionalModules::isOn(row.optionalModule))
            continue;
        if (row.allowedToSignedIn())
            shown.append(row);
    }
    return shown;
}

// Optional modules play no part here. A user with the right to a module that is switched off gets
// none, and so does an unknown label. Without the right, the answer is the refusal, whether the
// module is on or off.
std::optional<QString> ShellModule::refusalFor(const QString& label) {
    for (const ShellModule& row : all()) {
        if (row.label != label || row.allowedToSignedIn())
            continue;
        // The order matters: adminOnly rows may have no permission to name. Past this test the row
        // must hold a permission the user lacks, because a row with neither requirement would have
        // been allowed above.
        if (row.adminOnly)
            return PermissionRefusal::adminOnly(QStringLiteral("entrar a ") + row.displayLabel());
        return PermissionRefusal::of(row.permission);
    }
    return std::nullopt;
}
