/*
 * Empties a company database of its movements and, by choice, of its catalogue, its customers and
 * suppliers, and its fiscal numbering. empezarDeCero first counts what is there, then runs wipe
 * inside a single transaction and returns the earlier counts. The table lists below drive the
 * deletions, and their order matters.
 */
#include "data/company/reset_service.h"

#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "db/app_meta.h"
#include "db/optional_table.h"

namespace {

// wipe deletes from top to bottom, and detail rows go before the document they belong to:
// sale_items, sale_payments and sale_charges before sales. Foreign keys without a cascade need
// that order, so a new detail table belongs above its parent.
const char* const kMovementTables[] = {
    "held_order_items",
    "held_orders",
    "sale_items",
    "sale_payments",
    "sale_charges",
    "sales",
    "return_items",
    "returns",
    "purchase_items",
    "purchase_payments",
    "purchase_charges",
    "purchases",
    "purchase_order_items",
    "purchase_orders",
    "quote_items",
    "quotes",
    "audit_items",
    "audits",
    "layaway_payments",
    "layaway_items",
    "layaways",
    "transfer_items",
    "transfers",
    "repair_parts",
    "repair_events",
    "repairs",
    "payroll_items",
    "payroll_runs",
    "shifts",
    "stock_moves",
    "cash_movements",
    "cash_registers",
    "expenses",
    "batches",
    "serials",
    "activity_log",
    "dining_tables",
};

// Same rule as above: variants and units go before products, and products before categories.
const char* const kCatalogueTables[] = {
    "promotion_items", "promotions", "combo_items", "product_variants",
    "product_units",   "products",   "categories",
};

const char* const kCounters[] = {
    "sale_seq",   "purchase_seq", "return_seq", "quote_seq",
    "porder_seq", "audit_seq",    "repair_seq", "layaway_seq",
};

}  // namespace

// An empty condition counts the whole table. A failed query, for instance on a missing table,
// gives 0, so counting does not stop a reset. Table and condition become part of the SQL text, so
// pass only constants from the code.
long long ResetService::contar(AppDb& db, const QString& table, const QString& condition) {
    try {
        QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM ") + table;
        if (!condition.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition;
        const Rows rows = db.rawQuery(sql);
        return rows.isEmpty() ? 0 : rows.first().toInt(QStringLiteral("n"));
    } catch (const std::exception&) {
        return 0;
    }
}

// Runs many separate statements; only the caller's transaction makes them take effect together or
// not at all.
void ResetService::wipe(AppExec& exec, const ResetOpciones& opciones) {
    for (const char* table : kMovementTables)
        OptionalTable::execute(exec, QStringLiteral("DELETE FROM ") + QLatin1String(table));
    if (opciones.borrarProductos) {
        for (const char* table : kCatalogueTables)
            OptionalTable::execute(exec, QStringLiteral("DELETE FROM ") + QLatin1String(table));
    } else if (OptionalTable::execute(exec, QStringLiteral("UPDATE products SET stock = 0"))) {
        // Reached only when the catalogue is kept and the update of products reported success.
        // Stock goes to 0 because the stock moves behind it have just been deleted.
        OptionalTable::execute(exec, QStringLiteral("UPDATE product_variants SET stock = 0"));
    }
    if (opciones.borrarClientesYProveedores) {
        OptionalTable::execute(exec, QStringLiteral("DELETE FROM suppliers"));
        // The default customer stays, and the count in empezarDeCero leaves it out in the same
        // way.
        OptionalTable::execute(exec, QStringLiteral("DELETE FROM customers WHERE is_default = 0"));
    } else {
        OptionalTable::execute(exec, QStringLiteral("UPDATE customers SET points = 0"));
    }
    if (opciones.reiniciarNumeracion) {
        // Each range goes back to its own start: one that begins at 501 and has reached 738
        // continues from 501. In the business update that follows, the EXISTS test leaves cai_next
        // alone when there is no invoice range; without it the subquery would write NULL.
        OptionalTable::execute(exec,
                               QStringLiteral("UPDATE fiscal_ranges SET next_number = range_from"));
        // The business record mirrors the invoice range; both must agree.
        OptionalTable::execute(
            exec, QStringLiteral("UPDATE business SET cai_next = (SELECT range_from FROM "
                                 "fiscal_ranges WHERE kind = 'invoice') WHERE EXISTS "
                                 "(SELECT 1 FROM fiscal_ranges WHERE kind = 'invoice')"));
    }
    // These go back to 0 on every wipe; reiniciarNumeracion governs only the fiscal ranges and
    // cai_next.
    for (const char* counter : kCounters)
        AppMeta::set(exec, QLatin1String(counter), QStringLiteral("0"));
    AppMeta::set(exec, QStringLiteral("demo_seeded"), QStringLiteral(""));
}

// LocalDb::instance() throws off the UI thread, so a worker has to use the overload that takes a
// database.
ResetResultado ResetService::empezarDeCero(const ResetOpciones& opciones) {
    return empezarDeCero(opciones, LocalDb::instance().database());
}

ResetResultado ResetService::empezarDeCero(const ResetOpciones& opciones, AppDb& db) {
    // Counted before the transaction, as the rows are gone afterwards. Products and customers are
    // counted only if they will be wiped: with 40 sales, 12 products and borrarProductos false,
    // ventas is 40 and productos is 0.
    const ResetResultado before{
        contar(db, QStringLiteral("sales"), {}),
        contar(db, QStringLiteral("purchases"), {}),
        opciones.borrarProductos ? contar(db, QStringLiteral("products"), {}) : 0,
        opciones.borrarClientesYProveedores
            ? contar(db, QStringLiteral("customers"), QStringLiteral("is_default = 0"))
            : 0,
    };
    db.transaction([&opciones](AppExec& exec) { wipe(exec, opciones); });
    return before;
}
