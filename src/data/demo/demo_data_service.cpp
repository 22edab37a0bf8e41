/*
 * Loads a sample business into a company: seed empties the operational tables, writes the business
 * record, then lets the catalogue, history and extras helpers fill everything else on the same
 * connection. The rows created early, products, suppliers and customers, are handed on to the
 * later steps, so the order of the calls matters. Progress is counted one call per finished step
 * and has to stay in line with the list of step names. The key of the loaded sample is written
 * only after the data, and seededRubro reads it back to tell whether the company holds a demo.
 */
#include "data/demo/demo_data_service.h"

#include "data/company/local_db.h"
#include "data/demo/demo_catalogue_step.h"
#include "data/demo/demo_extras.h"
#include "data/demo/demo_history.h"
#include "data/settings/business_kind.h"
#include "data/settings/business_repository.h"
#include "data/settings/optional_modules.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"
#include "db/app_meta.h"
#include "db/optional_table.h"

namespace {

// The wipe leaves this key alone, so while one sample replaces another it still holds the earlier
// key until seed writes the new one.
const QString kMarker = QStringLiteral("demo_seeded");

// The demo business: SAR invoicing off with an empty range, so no document of
// the load takes a fiscal number, and the CAI text kept for when the owner
// turns invoicing on again.
Business businessOf(const DemoRubro& rubro, const Business& previous) {
    // Built afresh instead of edited from `previous`: apart from the CAI, nothing of the earlier
    // record is carried over, so a field not assigned below gets the default of Business.
    Business business;
    business.name = rubro.businessName;
    business.rtn = QStringLiteral("08019018765432");
    business.address = QStringLiteral("Barrio El Centro, Comayagüela");
    business.phone = QStringLiteral("2237-4196");
    business.currencySymbol = QStringLiteral("L");
    business.taxRate = 15;
    business.cai = previous.cai;
    business.caiFrom = 0;
    business.caiTo = 0;
    business.caiNext = 0;
    business.caiLimitDate = QStringLiteral("");
    business.sarEstablishment = QStringLiteral("000");
    business.sarPoint = QStringLiteral("001");
    business.sarDoctype = QStringLiteral("01");
    business.sarLegend = QStringLiteral("");
    business.priceLabel2 = QStringLiteral("Mayorista");
    business.priceLabel3 = QStringLiteral("Distribuidor");
    business.priceLabel4 = QStringLiteral("Especial");
    business.sarEnabled = false;
    business.tipEnabled = false;
    business.tipRate = 10;
    business.tipTaxed = false;
    business.cajaHoraApertura = QStringLiteral("");
    business.cajaHoraCierre = QStringLiteral("");
    business.cajaToleranciaMinutos = 15;
    business.cajaAvisoMinutosAntes = 30;
    return business;
}

void writeBusiness(AppExec& exec, const DemoRubro& rubro) {
    const BusinessRepository business(&exec);
    // The stored record is read before the update replaces it, because its CAI has to survive.
    business.update(businessOf(rubro, business.get()));
}

// Reports each finished step to whoever listens.
class StepCounter {
public:
    // Tells at once how many steps there are, before the first one's work.
    explicit StepCounter(const DemoLoad& load) : load_(load) {
        // The callback is optional, and calling an empty std::function throws, hence the test here
        // and in done().
        if (load_.progress)
            load_.progress(0, DemoLoad::kSteps);
    }

    // To be called once after each step, also after one that had nothing to do. The count is not
    // checked against kSteps, so a step added to seed needs its done() call, a higher kSteps and a
    // name in stepName.
    void done() {
        ++step_;
        if (load_.progress)
            load_.progress(step_, DemoLoad::kSteps);
    }

private:
    // Held by reference, so the load must outlive the counter; in seed it is a parameter and does.
    const DemoLoad& load_;
    int step_ = 0;
};

}  // namespace

// The order counts: detail rows go before the rows they belong to, such as sale_items before sales
// and repair_parts before repairs, and products, categories and suppliers come at the end, after
// the tables that refer to them. The customers table is left out because the wipe keeps part of
// it. A new table belongs above whatever it refers to.
const QStringList& DemoDataService::wipedTables() {
    static const QStringList tables = {
        QStringLiteral("held_order_items"),
        QStringLiteral("held_orders"),
        QStringLiteral("sale_items"),
        QStringLiteral("sale_payments"),
        QStringLiteral("sale_charges"),
        QStringLiteral("return_items"),
        QStringLiteral("returns"),
        QStringLiteral("sales"),
        QStringLiteral("purchase_items"),
        QStringLiteral("purchase_payments"),
        QStringLiteral("purchase_charges"),
        QStringLiteral("purchases"),
        QStringLiteral("purchase_order_items"),
        QStringLiteral("purchase_orders"),
        QStringLiteral("quote_items"),
        QStringLiteral("quotes"),
        QStringLiteral("audit_items"),
        QStringLiteral("audits"),
        QStringLiteral("stock_moves"),
        QStringLiteral("cash_movements"),
        QStringLiteral("cash_registers"),
        QStringLiteral("batches"),
        QStringLiteral("combo_items"),
        QStringLiteral("product_variants"),
        QStringLiteral("expenses"),
        QStringLiteral("repair_parts"),
        QStringLiteral("repair_events"),
        QStringLiteral("repairs"),
        QStringLiteral("dining_tables"),
        QStringLiteral("promotions"),
        QStringLiteral("products"),
        QStringLiteral("categories"),
        QStringLiteral("suppliers"),
    };
    return tables;
}

// Layaways are kept by the wipe, so their counter is too: starting it again
// would give new layaways the references of kept ones.
const QStringList& DemoDataService::restartedCounters() {
    // A counter belongs here only while the documents it numbers are emptied by wipedTables();
    // otherwise a new document could repeat the reference of one still stored.
    static const QStringList counters = {
        QStringLiteral("sale_seq"),   QStringLiteral("purchase_seq"), QStringLiteral("return_seq"),
        QStringLiteral("quote_seq"),  QStringLiteral("porder_seq"),   QStringLiteral("audit_seq"),
        QStringLiteral("repair_seq"),
    };
    return counters;
}

// Built on the first call and kept until the process ends, so loads made through it share one
// random_ and a second load does not start again from the seed.
DemoDataService& DemoDataService::instance() {
    static DemoDataService service;
    return service;
}

std::optional<QString> DemoDataService::seededRubro() {
    return seededRubro(LocalDb::instance().database());
}

std::optional<QString> DemoDataService::seededRubro(AppExec& exec) {
    const QString key = AppMeta::get(exec, kMarker);
    // A blank marker, or one of spaces only, counts as no demo. A filled one is returned as
    // stored, without trimming.
    if (key.trimmed().isEmpty())
        return std::nullopt;
    return key;
}

// The names follow the order of the done() calls in seed; moving a step there means moving its
// name here.
QString DemoLoad::stepName(int step) {
    static const QStringList names{
        QStringLiteral("Borrando los datos de antes"),
        QStringLiteral("Escribiendo los datos del negocio"),
        QStringLiteral("Creando el catálogo"),
        QStringLiteral("Creando los proveedores"),
        QStringLiteral("Creando los clientes"),
        QStringLiteral("Registrando las compras"),
        QStringLiteral("Registrando las ventas"),
        QStringLiteral("Repartiendo las ventas en dos meses"),
        QStringLiteral("Copiando las fotos de los productos"),
        QStringLiteral("Armando las recetas"),
        QStringLiteral("Registrando los gastos"),
        QStringLiteral("Creando los lotes con vencimiento"),
        QStringLiteral("Activando los módulos del rubro"),
        QStringLiteral("Armando las mesas"),
        QStringLiteral("Creando las reparaciones"),
        QStringLiteral("Creando las promociones"),
        QStringLiteral("Cerrando las cajas de los días pasados"),
        QStringLiteral("Marcando el negocio de ejemplo"),
        QStringLiteral("Contando lo cargado"),
    };
    // Steps count from 1 and the list from 0: step 1 gives the first name and step 19 the last.
    // value() returns an empty string outside the list, so 0 or 20 gives no text instead of
    // failing.
    return names.value(step - 1);
}

// There is no transaction around the whole load, so an exception in any step leaves the earlier
// ones in place and skips the rest, the marker included.
DemoResult DemoDataService::seed(AppExec& exec, const DemoRubro& rubro, const DemoLoad& load) {
    DemoResult result{rubro};
    StepCounter steps(load);
    DemoHistory history(exec, random_, load.moment);
    DemoExtras extras(exec, rubro, load.moment);
    const DemoCatalogueStep catalogue(exec, rubro);

    // Has to come first: the steps below fill the very tables it empties.
    wipeOperationalData(exec);
    steps.done();
    writeBusiness(exec, rubro);
    steps.done();
    const QList<Product> products = catalogue.createProducts();
    result.products = products.size();
    steps.done();
    const QList<Supplier> suppliers = catalogue.createSuppliers();
    result.suppliers = suppliers.size();
    steps.done();
    const QList<Customer> customers = catalogue.createCustomers();
    result.customers = customers.size();
    steps.done();
    result.purchases = history.recordPurchases(products, suppliers);
    steps.done();
    result.sales = history.recordSales(products, customers);
    steps.done();
    // Works on the sales recorded just above, so it cannot move before them.
    history.spreadSales();
    steps.done();
    // The list must still be in the order createProducts gave it, since pictures are matched to
    // products by position.
    extras.applyTiles(products, load.imagesFolder);
    steps.done();
    extras.applyRecipes(products);
    steps.done();
    history.recordExpenses();
    steps.done();
    // A skipped step is still reported, here and for tables and repairs below, so the progress
    // reaches 19 of 19 for every sample.
    if (rubro.usesBatches)
        result.batches = history.createBatches(products);
    steps.done();

    // The kind's rows only: memory follows on the UI thread once the load is
    // over, so the modules asked about below are the ones just written.
    const BusinessKind& kind = BusinessKind::byKey(rubro.kind);
    OptionalModules::storeKind(exec, kind);
    steps.done();
    if (kind.modules.contains(QStringLiteral("Mesas")))
        extras.seedTables(products);
    steps.done();
    if (kind.modules.contains(QStringLiteral("Reparaciones")))
        extras.seedRepairs(customers);
    steps.done();
    extras.seedPromotions();
    steps.done();
    result.closedRegisters = history.seedRegisters();
    steps.done();

    // Reached only when everything above went through, so a load that stops halfway never
    // announces the new sample.
    AppMeta::set(exec, kMarker, rubro.key);
    steps.done();
    steps.done();  // the result below
    return result;
}

void DemoDataService::wipeOperationalData(AppExec& exec) {
    // Deletes and counters share the transaction, so the numbering cannot be back at 0 while the
    // old documents are still there.
    inTransaction(exec, [](AppExec& inside) {
        for (const QString& table : wipedTables())
            OptionalTable::execute(inside, QStringLiteral("DELETE FROM ") + table);
        // The default customer stays; only the rows marked 0 go.
        OptionalTable::execute(inside,
                               QStringLiteral("DELETE FROM customers WHERE is_default = 0"));
        for (const QString& counter : restartedCounters())
            AppMeta::set(inside, counter, QStringLiteral("0"));
    });
}
