/*
 * Creates new company files and pins down what they contain: tables and columns, indexes, unique
 * keys and seeded rows. Most tests open a file through the fixture, with or without sample
 * products, and read it back with the query helpers; kExpectedTables holds the column texts that
 * describeColumn must reproduce. Others alter the seeded rows and run the seed functions again
 * inside a transaction, to show that these fill gaps without repeating or overwriting what is
 * there. The last test gives the opener a file it did not create and expects a refusal that leaves
 * no trace.
 */
#include "db/company_schema.h"
#include "db/company_db_opener.h"
#include "db/company_records_schema.h"
#include "db/company_seeds.h"
#include "db/db_error.h"

#include "core/global_store.h"
#include "core/pin_digest.h"
#include "support/temp_data_dir.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Every table of a new file with its columns in order, each written as
// name, type, NOT NULL and default as PRAGMA table_info reports them.
const std::map<QString, QStringList> kExpectedTables = {
    {"app_meta", {"key TEXT", "value TEXT"}},
    {"business",
     {"id INTEGER",
      "name TEXT NOT NULL DEFAULT 'Mi Negocio'",
      "rtn TEXT NOT NULL DEFAULT ''",
      "address TEXT NOT NULL DEFAULT ''",
      "phone TEXT NOT NULL DEFAULT ''",
      "currency_symbol TEXT NOT NULL DEFAULT 'L'",
      "tax_rate REAL NOT NULL DEFAULT 0",
      "cai TEXT NOT NULL DEFAULT ''",
      "cai_from INTEGER NOT NULL DEFAULT 0",
      "cai_to INTEGER NOT NULL DEFAULT 0",
      "cai_next INTEGER NOT NULL DEFAULT 0",
      "cai_limit_date TEXT NOT NULL DEFAULT ''",
      "sar_establishment TEXT NOT NULL DEFAULT '000'",
      "sar_point TEXT NOT NULL DEFAULT '001'",
      "sar_doctype TEXT NOT NULL DEFAULT '01'",
      "sar_legend TEXT NOT NULL DEFAULT ''",
      "price_label_2 TEXT NOT NULL DEFAULT 'Mayorista'",
      "price_label_3 TEXT NOT NULL DEFAULT 'Distribuidor'",
      "price_label_4 TEXT NOT NULL DEFAULT 'Especial'",
      "sar_enabled INTEGER NOT NULL DEFAULT 0",
      "tip_enabled INTEGER NOT NULL DEFAULT 0",
      "tip_rate REAL NOT NULL DEFAULT 10",
      "tip_taxed INTEGER NOT NULL DEFAULT 0",
      "caja_hora_apertura TEXT NOT NULL DEFAULT ''",
      "caja_hora_cierre TEXT NOT NULL DEFAULT ''",
      "caja_tolerancia_minutos INTEGER NOT NULL DEFAULT 15",
      "caja_aviso_minutos_antes INTEGER NOT NULL DEFAULT 30"}},
    {"users",
     {"id INTEGER", "name TEXT NOT NULL", "username TEXT NOT NULL", "pin TEXT NOT NULL",
      "role TEXT NOT NULL DEFAULT 'cajero'", "permissions TEXT NOT NULL DEFAULT ''",
      "is_owner INTEGER NOT NULL DEFAULT 0", "commission_percent REAL NOT NULL DEFAULT 0",
      "commission_base TEXT NOT NULL DEFAULT 'sales'"}},
    {"customers",
     {"id INTEGER", "name TEXT NOT NULL", "company TEXT NOT NULL DEFAULT ''",
      "phone TEXT NOT NULL DEFAULT ''", "rtn TEXT NOT NULL DEFAULT ''",
      "address TEXT NOT NULL DEFAULT ''", "is_default INTEGER NOT NULL DEFAULT 0",
      "points INTEGER NOT NULL DEFAULT 0", "price_level INTEGER NOT NULL DEFAULT 1",
      "credit_days INTEGER NOT NULL DEFAULT 0"}},
    {"products",
     {"id INTEGER",
      "code TEXT NOT NULL",
      "name TEXT NOT NULL",
      "category TEXT NOT NULL DEFAULT 'General'",
      "unit TEXT NOT NULL DEFAULT 'Unidad'",
      "price REAL NOT NULL DEFAULT 0",
      "cost REAL NOT NULL DEFAULT 0",
      "stock REAL NOT NULL DEFAULT 0",
      "exempt INTEGER NOT NULL DEFAULT 0",
      "image_path TEXT NOT NULL DEFAULT ''",
      "price2 REAL NOT NULL DEFAULT 0",
      "price3 REAL NOT NULL DEFAULT 0",
      "price4 REAL NOT NULL DEFAULT 0",
      "fraction INTEGER NOT NULL DEFAULT 0",
      "type TEXT NOT NULL DEFAULT 'product'",
      "min_stock REAL NOT NULL DEFAULT 0",
      "location TEXT NOT NULL DEFAULT ''",
      "brand TEXT NOT NULL DEFAULT ''",
      "quick_code TEXT NOT NULL DEFAULT ''",
      "qty2 REAL NOT NULL DEFAULT 0",
      "qty3 REAL NOT NULL DEFAULT 0",
      "qty4 REAL NOT NULL DEFAULT 0",
      "skip_kitchen INTEGER NOT NULL DEFAULT 0",
      "has_serials INTEGER NOT NULL DEFAULT 0"}},
    {"categories", {"id INTEGER", "name TEXT NOT NULL", "icon TEXT NOT NULL DEFAULT ''"}},
    {"brands", {"id INTEGER", "name TEXT NOT NULL"}},
    {"units", {"id INTEGER", "name TEXT NOT NULL", "abbr TEXT NOT NULL DEFAULT ''"}},
    {"product_changes", {"seq INTEGER", "product_id INTEGER NOT NULL"}},
    {"last_sales_by_code", {"code TEXT NOT NULL", "sale_id INTEGER NOT NULL", "date TEXT"}},
    {"last_kept_sales_by_product", {"product_id INTEGER", "date TEXT NOT NULL"}},
    {"product_variants",
     {"id INTEGER", "product_id INTEGER NOT NULL", "name TEXT NOT NULL",
      "code TEXT NOT NULL DEFAULT ''", "price REAL NOT NULL DEFAULT 0",
      "stock REAL NOT NULL DEFAULT 0"}},
    {"variant_attributes", {"id INTEGER", "name TEXT NOT NULL"}},
    {"variant_values",
     {"id INTEGER", "attribute_id INTEGER NOT NULL", "value TEXT NOT NULL",
      "sort INTEGER NOT NULL DEFAULT 0"}},
    {"product_units",
     {"id INTEGER", "product_id INTEGER NOT NULL", "name TEXT NOT NULL",
      "code TEXT NOT NULL DEFAULT ''", "factor REAL NOT NULL DEFAULT 1",
      "price REAL NOT NULL DEFAULT 0", "cost REAL NOT NULL DEFAULT 0",
      "position INTEGER NOT NULL DEFAULT 0"}},
    {"combo_items",
     {"id INTEGER", "combo_id INTEGER NOT NULL", "product_id INTEGER", "code TEXT NOT NULL",
      "name TEXT NOT NULL", "qty REAL NOT NULL DEFAULT 1"}},
    {"batches",
     {"id INTEGER", "product_id INTEGER", "code TEXT NOT NULL DEFAULT ''", "name TEXT NOT NULL",
      "qty REAL NOT NULL DEFAULT 0", "expiry TEXT NOT NULL", "note TEXT NOT NULL DEFAULT ''",
      "created_at TEXT NOT NULL"}},
    {"serials",
     {"id INTEGER", "product_id INTEGER", "code TEXT NOT NULL DEFAULT ''", "serial TEXT NOT NULL",
      "status TEXT NOT NULL DEFAULT 'stock'", "cost REAL NOT NULL DEFAULT 0", "purchase_id INTEGER",
      "purchase_ref TEXT NOT NULL DEFAULT ''", "sale_id INTEGER",
      "sale_ref TEXT NOT NULL DEFAULT ''", "customer TEXT NOT NULL DEFAULT ''",
      "note TEXT NOT NULL DEFAULT ''", "created_at TEXT NOT NULL DEFAULT ''",
      "sold_at TEXT NOT NULL DEFAULT ''"}},
    {"promotions",
     {"id INTEGER", "name TEXT NOT NULL", "kind TEXT NOT NULL DEFAULT 'percent'",
      "value REAL NOT NULL DEFAULT 0", "pay REAL NOT NULL DEFAULT 0",
      "scope TEXT NOT NULL DEFAULT 'all'", "target TEXT NOT NULL DEFAULT ''", "product_id INTEGER",
      "price_level INTEGER NOT NULL DEFAULT 0", "starts_on TEXT NOT NULL DEFAULT ''",
      "ends_on TEXT NOT NULL DEFAULT ''", "weekdays TEXT NOT NULL DEFAULT ''",
      "starts_at TEXT NOT NULL DEFAULT ''", "ends_at TEXT NOT NULL DEFAULT ''",
      "active INTEGER NOT NULL DEFAULT 1", "created_at TEXT NOT NULL DEFAULT ''"}},
    {"promotion_items",
     {"id INTEGER", "promo_id INTEGER NOT NULL", "product_id INTEGER NOT NULL",
      "qty REAL NOT NULL DEFAULT 1"}},
    {"stock_moves",
     {"id INTEGER", "product_id INTEGER NOT NULL", "code TEXT NOT NULL DEFAULT ''",
      "date TEXT NOT NULL", "kind TEXT NOT NULL", "reference TEXT NOT NULL DEFAULT ''",
      "qty REAL NOT NULL DEFAULT 0", "balance REAL NOT NULL DEFAULT 0",
      "cost REAL NOT NULL DEFAULT 0", "price REAL NOT NULL DEFAULT 0",
      "user_name TEXT NOT NULL DEFAULT ''", "note TEXT NOT NULL DEFAULT ''"}},
    {"sales",
     {"id INTEGER",
      "reference TEXT NOT NULL",
      "date TEXT NOT NULL",
      "customer_id INTEGER",
      "user_id INTEGER",
      "subtotal REAL NOT NULL DEFAULT 0",
      "discount REAL NOT NULL DEFAULT 0",
      "tax REAL NOT NULL DEFAULT 0",
      "total REAL NOT NULL DEFAULT 0",
      "paid REAL NOT NULL DEFAULT 0",
      "payment_method TEXT NOT NULL DEFAULT 'Efectivo'",
      "cai_number TEXT NOT NULL DEFAULT ''",
      "status TEXT NOT NULL DEFAULT 'paid'",
      "note TEXT NOT NULL DEFAULT ''",
      "customer_name TEXT NOT NULL DEFAULT ''",
      "customer_rtn TEXT NOT NULL DEFAULT ''",
      "tip REAL NOT NULL DEFAULT 0",
      "voided_at TEXT NOT NULL DEFAULT ''",
      "void_reason TEXT NOT NULL DEFAULT ''",
      "voided_by INTEGER",
      "sale_key TEXT"}},
    {"sale_items",
     {"id INTEGER", "sale_id INTEGER NOT NULL", "product_id INTEGER", "code TEXT NOT NULL",
      "name TEXT NOT NULL", "qty REAL NOT NULL", "price REAL NOT NULL", "total REAL NOT NULL",
      "tax REAL NOT NULL DEFAULT 0", "exempt INTEGER NOT NULL DEFAULT 0", "variant_id INTEGER",
      "promo TEXT NOT NULL DEFAULT ''", "list_price REAL NOT NULL DEFAULT 0",
      "discount REAL NOT NULL DEFAULT 0", "unit_name TEXT NOT NULL DEFAULT ''",
      "unit_factor REAL NOT NULL DEFAULT 1", "serial TEXT NOT NULL DEFAULT ''", "cost REAL"}},
    {"sale_payments",
     {"id INTEGER", "sale_id INTEGER NOT NULL", "date TEXT NOT NULL",
      "method TEXT NOT NULL DEFAULT 'Efectivo'", "amount REAL NOT NULL DEFAULT 0",
      "note TEXT NOT NULL DEFAULT ''"}},
    {"sale_charges",
     {"id INTEGER", "sale_id INTEGER NOT NULL", "date TEXT NOT NULL",
      "amount REAL NOT NULL DEFAULT 0", "note TEXT NOT NULL DEFAULT ''"}},
    {"returns",
     {"id INTEGER", "reference TEXT NOT NULL", "date TEXT NOT NULL", "sale_id INTEGER NOT NULL",
      "sale_ref TEXT NOT NULL DEFAULT ''", "user_id INTEGER", "total REAL NOT NULL DEFAULT 0",
      "reason TEXT NOT NULL DEFAULT ''", "refund_method TEXT NOT NULL DEFAULT 'Efectivo'",
      "cai_number TEXT NOT NULL DEFAULT ''"}},
    {"return_items",
     {"id INTEGER", "return_id INTEGER NOT NULL", "sale_id INTEGER NOT NULL", "product_id INTEGER",
      "code TEXT NOT NULL", "name TEXT NOT NULL", "qty REAL NOT NULL", "price REAL NOT NULL",
      "total REAL NOT NULL", "exempt INTEGER NOT NULL DEFAULT 0", "variant_id INTEGER",
      "unit_name TEXT NOT NULL DEFAULT ''", "unit_factor REAL NOT NULL DEFAULT 1",
      "serial TEXT NOT NULL DEFAULT ''"}},
    {"fiscal_ranges",
     {"id INTEGER", "kind TEXT NOT NULL", "name TEXT NOT NULL", "cai TEXT NOT NULL DEFAULT ''",
      "establishment TEXT NOT NULL DEFAULT '000'", "point TEXT NOT NULL DEFAULT '001'",
      "doc_type TEXT NOT NULL DEFAULT '01'", "range_from INTEGER NOT NULL DEFAULT 0",
      "range_to INTEGER NOT NULL DEFAULT 0", "next_number INTEGER NOT NULL DEFAULT 0",
      "limit_date TEXT NOT NULL DEFAULT ''"}},
    {"cash_registers",
     {"id INTEGER", "user_id INTEGER", "user_name TEXT NOT NULL DEFAULT ''",
      "opened_at TEXT NOT NULL", "opening_cash REAL NOT NULL DEFAULT 0", "closed_at TEXT",
      "counted_cash REAL", "expected_cash REAL", "difference REAL", "note TEXT NOT NULL DEFAULT ''",
      "status TEXT NOT NULL DEFAULT 'open'", "hora_esperada_apertura TEXT NOT NULL DEFAULT ''",
      "hora_esperada_cierre TEXT NOT NULL DEFAULT ''", "motivo_apertura TEXT NOT NULL DEFAULT ''",
      "motivo_cierre TEXT NOT NULL DEFAULT ''", "veces_pospuesto INTEGER NOT NULL DEFAULT 0"}},
    {"cash_movements",
     {"id INTEGER", "register_id INTEGER", "date TEXT NOT NULL",
      "type TEXT NOT NULL DEFAULT 'expense'", "category TEXT NOT NULL DEFAULT ''",
      "method TEXT NOT NULL DEFAULT 'Efectivo'", "amount REAL NOT NULL DEFAULT 0",
      "note TEXT NOT NULL DEFAULT ''", "user_id INTEGER"}},
    {"held_orders",
     {"id INTEGER", "name TEXT NOT NULL DEFAULT ''", "note TEXT NOT NULL DEFAULT ''",
      "customer_id INTEGER", "user_id INTEGER", "user_name TEXT NOT NULL DEFAULT ''",
      "created_at TEXT NOT NULL", "printed_at TEXT NOT NULL DEFAULT ''", "table_id INTEGER"}},
    {"held_order_items",
     {"id INTEGER", "order_id INTEGER NOT NULL", "product_id INTEGER", "variant_id INTEGER",
      "code TEXT NOT NULL DEFAULT ''", "name TEXT NOT NULL DEFAULT ''",
      "qty REAL NOT NULL DEFAULT 0", "price REAL NOT NULL DEFAULT 0",
      "exempt INTEGER NOT NULL DEFAULT 0", "note TEXT NOT NULL DEFAULT ''",
      "sent_at TEXT NOT NULL DEFAULT ''", "unit_id INTEGER", "unit_name TEXT NOT NULL DEFAULT ''",
      "unit_factor REAL NOT NULL DEFAULT 1", "serial TEXT NOT NULL DEFAULT ''",
      "list_price REAL NOT NULL DEFAULT 0", "discount REAL NOT NULL DEFAULT 0",
      "promo TEXT NOT NULL DEFAULT ''"}},
    {"dining_tables",
     {"id INTEGER", "name TEXT NOT NULL", "zone TEXT NOT NULL DEFAULT ''",
      "seats INTEGER NOT NULL DEFAULT 4", "sort INTEGER NOT NULL DEFAULT 0",
      "active INTEGER NOT NULL DEFAULT 1"}},
    {"shifts",
     {"id INTEGER", "user_id INTEGER", "user_name TEXT NOT NULL DEFAULT ''",
      "started_at TEXT NOT NULL", "ended_at TEXT NOT NULL DEFAULT ''",
      "note TEXT NOT NULL DEFAULT ''", "edited_by TEXT NOT NULL DEFAULT ''"}},
    {"suppliers",
     {"id INTEGER", "name TEXT NOT NULL", "company TEXT NOT NULL DEFAULT ''",
      "phone TEXT NOT NULL DEFAULT ''", "rtn TEXT NOT NULL DEFAULT ''",
      "address TEXT NOT NULL DEFAULT ''", "note TEXT NOT NULL DEFAULT ''"}},
    {"purchases",
     {"id INTEGER", "reference TEXT NOT NULL", "date TEXT NOT NULL",
      "supplier TEXT NOT NULL DEFAULT ''", "supplier_id INTEGER", "total REAL NOT NULL DEFAULT 0",
      "paid REAL NOT NULL DEFAULT 0", "status TEXT NOT NULL DEFAULT 'paid'",
      "due_date TEXT NOT NULL DEFAULT ''", "user_id INTEGER", "freight REAL NOT NULL DEFAULT 0"}},
    {"purchase_items",
     {"id INTEGER", "purchase_id INTEGER NOT NULL", "product_id INTEGER", "code TEXT NOT NULL",
      "name TEXT NOT NULL", "qty REAL NOT NULL", "cost REAL NOT NULL", "total REAL NOT NULL",
      "landed_cost REAL NOT NULL DEFAULT 0", "unit_name TEXT NOT NULL DEFAULT ''",
      "unit_factor REAL NOT NULL DEFAULT 1", "variant_id INTEGER"}},
    {"purchase_payments",
     {"id INTEGER", "purchase_id INTEGER NOT NULL", "date TEXT NOT NULL",
      "method TEXT NOT NULL DEFAULT 'Efectivo'", "amount REAL NOT NULL DEFAULT 0",
      "note TEXT NOT NULL DEFAULT ''"}},
    {"purchase_charges",
     {"id INTEGER", "purchase_id INTEGER NOT NULL", "date TEXT NOT NULL",
      "amount REAL NOT NULL DEFAULT 0", "note TEXT NOT NULL DEFAULT ''"}},
    {"purchase_orders",
     {"id INTEGER", "reference TEXT NOT NULL", "date TEXT NOT NULL", "supplier_id INTEGER",
      "supplier_name TEXT NOT NULL DEFAULT ''", "total REAL NOT NULL DEFAULT 0",
      "status TEXT NOT NULL DEFAULT 'open'", "expected_date TEXT NOT NULL DEFAULT ''",
      "note TEXT NOT NULL DEFAULT ''", "user_id INTEGER", "purchase_id INTEGER"}},
    {"purchase_order_items",
     {"id INTEGER", "order_id INTEGER NOT NULL", "product_id INTEGER", "code TEXT NOT NULL",
      "name TEXT NOT NULL", "qty REAL NOT NULL", "cost REAL NOT NULL", "total REAL NOT NULL"}},
    {"quotes",
     {"id INTEGER", "reference TEXT NOT NULL", "date TEXT NOT NULL", "customer_id INTEGER",
      "customer_name TEXT NOT NULL DEFAULT ''", "total REAL NOT NULL DEFAULT 0",
      "status TEXT NOT NULL DEFAULT 'open'", "valid_until TEXT NOT NULL DEFAULT ''",
      "note TEXT NOT NULL DEFAULT ''", "user_id INTEGER", "sale_id INTEGER"}},
    {"quote_items",
     {"id INTEGER", "quote_id INTEGER NOT NULL", "product_id INTEGER", "code TEXT NOT NULL",
      "name TEXT NOT NULL", "qty REAL NOT NULL", "price REAL NOT NULL", "total REAL NOT NULL",
      "exempt INTEGER NOT NULL DEFAULT 0"}},
    {"layaways",
     {"id INTEGER", "reference TEXT NOT NULL", "date TEXT NOT NULL", "customer_id INTEGER",
      "user_id INTEGER", "total REAL NOT NULL DEFAULT 0", "paid REAL NOT NULL DEFAULT 0",
      "status TEXT NOT NULL DEFAULT 'open'", "sale_id INTEGER", "note TEXT NOT NULL DEFAULT ''",
      "closed_at TEXT NOT NULL DEFAULT ''"}},
    {"layaway_items",
     {"id INTEGER", "layaway_id INTEGER NOT NULL", "product_id INTEGER", "variant_id INTEGER",
      "code TEXT NOT NULL", "name TEXT NOT NULL", "qty REAL NOT NULL", "price REAL NOT NULL",
      "exempt INTEGER NOT NULL DEFAULT 0"}},
    {"layaway_payments",
     {"id INTEGER", "layaway_id INTEGER NOT NULL", "date TEXT NOT NULL",
      "method TEXT NOT NULL DEFAULT 'Efectivo'", "amount REAL NOT NULL DEFAULT 0",
      "note TEXT NOT NULL DEFAULT ''"}},
    {"repairs",
     {"id INTEGER",
      "reference TEXT NOT NULL",
      "received_at TEXT NOT NULL",
      "customer_id INTEGER",
      "customer_name TEXT NOT NULL DEFAULT ''",
      "customer_phone TEXT NOT NULL DEFAULT ''",
      "device TEXT NOT NULL DEFAULT ''",
      "brand TEXT NOT NULL DEFAULT ''",
      "model TEXT NOT NULL DEFAULT ''",
      "serial TEXT NOT NULL DEFAULT ''",
      "reported_fault TEXT NOT NULL DEFAULT ''",
      "received_state TEXT NOT NULL DEFAULT ''",
      "accessories TEXT NOT NULL DEFAULT ''",
      "unlock_code TEXT NOT NULL DEFAULT ''",
      "diagnosis TEXT NOT NULL DEFAULT ''",
      "quoted REAL NOT NULL DEFAULT 0",
      "labor REAL NOT NULL DEFAULT 0",
      "deposit REAL NOT NULL DEFAULT 0",
      "status TEXT NOT NULL DEFAULT 'received'",
      "technician_id INTEGER",
      "technician_name TEXT NOT NULL DEFAULT ''",
      "promised_at TEXT NOT NULL DEFAULT ''",
      "delivered_at TEXT NOT NULL DEFAULT ''",
      "warranty_days INTEGER NOT NULL DEFAULT 0",
      "warranty_until TEXT NOT NULL DEFAULT ''",
      "sale_id INTEGER",
      "note TEXT NOT NULL DEFAULT ''"}},
    {"repair_parts",
     {"id INTEGER", "repair_id INTEGER NOT NULL", "product_id INTEGER",
      "code TEXT NOT NULL DEFAULT ''", "name TEXT NOT NULL", "qty REAL NOT NULL DEFAULT 1",
      "cost REAL NOT NULL DEFAULT 0", "price REAL NOT NULL DEFAULT 0",
      "taken INTEGER NOT NULL DEFAULT 0"}},
    {"repair_events",
     {"id INTEGER", "repair_id INTEGER NOT NULL", "date TEXT NOT NULL",
      "status TEXT NOT NULL DEFAULT ''", "description TEXT NOT NULL DEFAULT ''",
      "user_name TEXT NOT NULL DEFAULT ''"}},
    {"expense_categories", {"id INTEGER", "name TEXT NOT NULL"}},
    {"expenses",
     {"id INTEGER", "date TEXT NOT NULL", "category TEXT NOT NULL DEFAULT 'Otros'",
      "description TEXT NOT NULL DEFAULT ''", "amount REAL NOT NULL DEFAULT 0",
      "method TEXT NOT NULL DEFAULT 'Efectivo'", "supplier_id INTEGER",
      "supplier_name TEXT NOT NULL DEFAULT ''", "reference TEXT NOT NULL DEFAULT ''",
      "note TEXT NOT NULL DEFAULT ''", "cash_movement_id INTEGER", "user_id INTEGER",
      "user_name TEXT NOT NULL DEFAULT ''"}},
    {"employees",
     {"id INTEGER", "code TEXT NOT NULL DEFAULT ''", "name TEXT NOT NULL",
      "identity TEXT NOT NULL DEFAULT ''", "phone TEXT NOT NULL DEFAULT ''",
      "email TEXT NOT NULL DEFAULT ''", "address TEXT NOT NULL DEFAULT ''",
      "position TEXT NOT NULL DEFAULT ''", "salary REAL NOT NULL DEFAULT 0",
      "frequency TEXT NOT NULL DEFAULT 'mensual'", "hired_at TEXT NOT NULL DEFAULT ''",
      "active INTEGER NOT NULL DEFAULT 1", "note TEXT NOT NULL DEFAULT ''", "user_id INTEGER",
      "overtime_rate REAL NOT NULL DEFAULT 1.25", "weekly_hours REAL NOT NULL DEFAULT 44"}},
    {"payroll_runs",
     {"id INTEGER", "reference TEXT NOT NULL", "period TEXT NOT NULL DEFAULT ''",
      "date TEXT NOT NULL", "gross REAL NOT NULL DEFAULT 0", "deductions REAL NOT NULL DEFAULT 0",
      "net REAL NOT NULL DEFAULT 0", "status TEXT NOT NULL DEFAULT 'draft'", "expense_id INTEGER",
      "user_name TEXT NOT NULL DEFAULT ''", "note TEXT NOT NULL DEFAULT ''"}},
    {"payroll_items",
     {"id INTEGER", "run_id INTEGER NOT NULL", "employee_id INTEGER",
      "name TEXT NOT NULL DEFAULT ''", "position TEXT NOT NULL DEFAULT ''",
      "salary REAL NOT NULL DEFAULT 0", "bonus REAL NOT NULL DEFAULT 0",
      "overtime REAL NOT NULL DEFAULT 0", "ihss REAL NOT NULL DEFAULT 0",
      "rap REAL NOT NULL DEFAULT 0", "advance REAL NOT NULL DEFAULT 0",
      "other REAL NOT NULL DEFAULT 0", "net REAL NOT NULL DEFAULT 0",
      "note TEXT NOT NULL DEFAULT ''"}},
    {"audits",
     {"id INTEGER", "reference TEXT NOT NULL", "name TEXT NOT NULL DEFAULT ''",
      "categories TEXT NOT NULL DEFAULT ''", "started_at TEXT NOT NULL",
      "finished_at TEXT NOT NULL DEFAULT ''", "status TEXT NOT NULL DEFAULT 'open'",
      "user_name TEXT NOT NULL DEFAULT ''", "note TEXT NOT NULL DEFAULT ''"}},
    {"audit_items",
     {"id INTEGER", "audit_id INTEGER NOT NULL", "product_id INTEGER NOT NULL",
      "code TEXT NOT NULL DEFAULT ''", "name TEXT NOT NULL DEFAULT ''",
      "category TEXT NOT NULL DEFAULT ''", "unit TEXT NOT NULL DEFAULT ''",
      "location TEXT NOT NULL DEFAULT ''", "system_qty REAL NOT NULL DEFAULT 0", "counted REAL",
      "cost REAL NOT NULL DEFAULT 0", "note TEXT NOT NULL DEFAULT ''"}},
    {"transfers",
     {"id INTEGER", "reference TEXT NOT NULL", "date TEXT NOT NULL", "direction TEXT NOT NULL",
      "other_company TEXT NOT NULL DEFAULT ''", "items INTEGER NOT NULL DEFAULT 0",
      "units REAL NOT NULL DEFAULT 0", "value REAL NOT NULL DEFAULT 0",
      "user_name TEXT NOT NULL DEFAULT ''", "note TEXT NOT NULL DEFAULT ''",
      "status TEXT NOT NULL DEFAULT 'received'", "received_at TEXT NOT NULL DEFAULT ''",
      "received_by TEXT NOT NULL DEFAULT ''", "cancelled_at TEXT NOT NULL DEFAULT ''",
      "cancel_reason TEXT NOT NULL DEFAULT ''"}},
    {"transfer_items",
     {"id INTEGER", "transfer_id INTEGER NOT NULL", "code TEXT NOT NULL", "name TEXT NOT NULL",
      "category TEXT NOT NULL DEFAULT 'General'", "unit TEXT NOT NULL DEFAULT 'Unidad'",
      "price REAL NOT NULL DEFAULT 0", "exempt INTEGER NOT NULL DEFAULT 0",
      "qty REAL NOT NULL DEFAULT 0", "cost REAL NOT NULL DEFAULT 0",
      "received_qty REAL NOT NULL DEFAULT 0", "damaged_qty REAL NOT NULL DEFAULT 0",
      "note TEXT NOT NULL DEFAULT ''"}},
    {"activity_log",
     {"id INTEGER", "date TEXT NOT NULL", "kind TEXT NOT NULL",
      "description TEXT NOT NULL DEFAULT ''", "reference TEXT NOT NULL DEFAULT ''",
      "user_name TEXT NOT NULL DEFAULT ''"}},
};

// Builds the text that kExpectedTables is written in, always in the order name, type, NOT NULL,
// DEFAULT, as in "tip_rate REAL NOT NULL DEFAULT 10". Primary keys, unique constraints and
// collations are not part of it; UniqueKeys covers a number of those by trying inserts.
QString describeColumn(const Row& info) {
    QString text = info.toText(QStringLiteral("name")) + QLatin1Char(' ') +
                   info.toText(QStringLiteral("type"));
    // SQLite reports 1 only where NOT NULL is declared. An INTEGER PRIMARY KEY without it reports
    // 0, which is why the ids are expected as plain "id INTEGER".
    if (info.toInt(QStringLiteral("notnull")) == 1)
        text += QStringLiteral(" NOT NULL");
    // dflt_value is NULL only when no default is declared. It holds the default as SQL source, so
    // an empty text default arrives as two quote characters and still yields DEFAULT ''.
    if (!info.value(QStringLiteral("dflt_value")).isNull())
        text += QStringLiteral(" DEFAULT ") + info.toText(QStringLiteral("dflt_value"));
    return text;
}

// An empty condition counts the whole table. The condition is handed over as SQL text, so text
// values in it need their own quotes. COUNT gives a row even for an empty table, so first() has
// something to read.
qint64 countOf(AppExec& exec, const QString& table, const QString& where = {}) {
    QueryOptions options;
    options.columns = {QStringLiteral("COUNT(*) AS c")};
    options.where = where;
    return exec.query(table, options).first().toInt(QStringLiteral("c"));
}

// The name must be a column or alias of the query. Values come back as text and in the order of
// the query, so a caller that compares lists has to sort, either in the SQL or afterwards.
QStringList column(AppExec& exec, const QString& sql, const QString& name) {
    QStringList values;
    for (const Row& row : exec.rawQuery(sql))
        values.append(row.toText(name));
    return values;
}

// Each fiscal range as kind|name|cai|establishment|point|doc_type|from|to|next|limit.
QStringList fiscalRanges(AppExec& exec) {
    // In SQL a NULL operand makes the whole || chain NULL, which works here because every column
    // used is NOT NULL. Empty texts remain visible as two bars in a row: a range without a cai
    // reads "invoice|Factura||000|...".
    return column(exec,
                  QStringLiteral("SELECT kind || '|' || name || '|' || cai || '|' || establishment "
                                 "|| '|' || point || '|' || doc_type || '|' || range_from || '|' "
                                 "|| range_to || '|' || next_number || '|' || limit_date AS r "
                                 "FROM fiscal_ranges ORDER BY id"),
                  QStringLiteral("r"));
}

// GoogleTest constructs a new fixture object for every test, so each has its own data_ and no file
// carries over from one test to the next.
class CompanySchemaTest : public ::testing::Test {
protected:
    // The file name is fixed, so a second call within one test would open the existing file again
    // and not create another. withSample decides whether the sample products are added: 12 with
    // it, none without.
    std::unique_ptr<SqliteDb> openNew(bool withSample) {
        return CompanyDbOpener::open(data_.filePath(QStringLiteral("company.db")), withSample);
    }

    // As a fixture member it outlives the connections, which are local variables of the test
    // bodies.
    TempDataDir data_;
};

}  // namespace

// Adding, renaming, reordering or retyping a column in the schema has to be mirrored in
// kExpectedTables, and a new table also changes the total below.
TEST_F(CompanySchemaTest, NewFileHasEveryTableWithItsColumnsInOrder) {
    auto db = openNew(false);
    const QStringList tables = column(
        *db,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                       "'sqlite_%' ORDER BY name"),
        QStringLiteral("name"));
    // The total covers more than kExpectedTables describes. product_search, for one, is not in the
    // map, so it is checked by name and its columns are not compared. The total also catches a
    // table that was added without an entry in the map.
    EXPECT_EQ(tables.size(), 64);
    EXPECT_TRUE(tables.contains(QStringLiteral("product_search")));
    EXPECT_TRUE(tables.contains(QStringLiteral("product_changes")));
    for (const auto& [table, expected] : kExpectedTables) {
        QStringList actual;
        // A table that does not exist gives no rows here, so the actual list stays empty and the
        // comparison fails under that table's name.
        for (const Row& info : db->rawQuery(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            actual.append(describeColumn(info));
        // Compares whole lists, so position counts as much as content: two swapped columns fail
        // although both are present.
        EXPECT_EQ(actual, expected) << table.toStdString();
    }
    // Written as a number and not as CompanySchema::kVersion, so raising the version makes this
    // test fail until the expectation is raised with it.
    EXPECT_EQ(CompanyDbOpener::schemaVersion(*db), 56);
}

TEST_F(CompanySchemaTest, NewFileHasTheIndexes) {
    auto db = openNew(false);
    // This also returns the automatic indexes SQLite makes for UNIQUE constraints. The check below
    // therefore asks only whether each expected name is present, and further indexes do not make
    // it fail.
    const QStringList indexes =
        column(*db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"),
               QStringLiteral("name"));
    const QStringList expected = {
        QStringLiteral("idx_product_units_product"),
        QStringLiteral("idx_serials_producto"),
        QStringLiteral("idx_serials_unico"),
        QStringLiteral("idx_promos_active"),
        QStringLiteral("idx_promo_items"),
        QStringLiteral("idx_stock_moves_product"),
        QStringLiteral("idx_held_items_order"),
        QStringLiteral("idx_tables_sort"),
        QStringLiteral("idx_shifts_user"),
        QStringLiteral("idx_layaway_items_layaway"),
        QStringLiteral("idx_layaway_pay_layaway"),
        QStringLiteral("idx_repairs_status"),
        QStringLiteral("idx_repair_parts_repair"),
        QStringLiteral("idx_repair_events_repair"),
        QStringLiteral("idx_expenses_date"),
        QStringLiteral("idx_payroll_items_run"),
        QStringLiteral("idx_audit_items_audit"),
        QStringLiteral("idx_transfers_status"),
        QStringLiteral("idx_activity_date"),
        QStringLiteral("idx_activity_kind"),
        QStringLiteral("idx_activity_user"),
        QStringLiteral("idx_sales_date"),
        QStringLiteral("idx_sales_key"),
        QStringLiteral("idx_sale_items_sale"),
        QStringLiteral("idx_purchases_date"),
        QStringLiteral("idx_purchase_payments_date"),
        QStringLiteral("idx_returns_date"),
        QStringLiteral("idx_cash_registers_opened"),
    };
    for (const QString& name : expected)
        EXPECT_TRUE(indexes.contains(name)) << name.toStdString();
    // Existing is not enough for an index to be of use, so the planner is asked how it would run a
    // date range on sales. One table searched in one way gives a single plan row, hence first().
    const QString plan = db->rawQuery(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM sales "
                                                     "WHERE date >= ? AND date < ?"),
                                      {QStringLiteral("2026-01-01"), QStringLiteral("2026-02-01")})
                             .first()
                             .toText(QStringLiteral("detail"));
    EXPECT_TRUE(plan.contains(QStringLiteral("idx_sales_date"))) << plan.toStdString();
}

// Tries each key with a pair of statements: the first sets up a row and the second either collides
// with it or must not. All cases run against one file, so their values must not clash across
// cases; that is why the references run from V-1 to V-4.
TEST_F(CompanySchemaTest, UniqueKeys) {
    auto db = openNew(true);
    // A case is one pair of statements with the expected fate of the second. The label appears in
    // the failure message, since the loop makes every case fail at the same source line.
    struct Case {
        const char* label;
        const char* first;
        const char* second;
        bool secondAccepted;
    };
    // Some expectations are easy to misread. Categories and brands compare without case while
    // units and expense categories keep it, so 'Barril' and 'barril' may coexist. The business
    // table accepts row 1 alone: its first statement is an UPDATE because the seeds already made
    // that row, id 2 is refused, and replacing row 1 is allowed. Sales without a key do not
    // collide, because NULLs are distinct in a unique index.
    const Case cases[] = {
        {"product code", "INSERT INTO products (code, name) VALUES ('X1', 'a')",
         "INSERT INTO products (code, name) VALUES ('X1', 'b')", false},
        {"category ignores case", "INSERT INTO categories (name) VALUES ('Bebidas')",
         "INSERT INTO categories (name) VALUES ('BEBIDAS')", false},
        {"brand ignores case", "INSERT INTO brands (name) VALUES ('Acme')",
         "INSERT INTO brands (name) VALUES ('acme')", false},
        {"unit keeps case", "INSERT INTO units (name) VALUES ('Barril')",
         "INSERT INTO units (name) VALUES ('barril')", true},
        {"expense category keeps case", "INSERT INTO expense_categories (name) VALUES ('Luz')",
         "INSERT INTO expense_categories (name) VALUES ('luz')", true},
        {"serial", "INSERT INTO serials (serial) VALUES ('SN1')",
         "INSERT INTO serials (serial) VALUES ('SN1')", false},
        {"variant value per attribute",
         "INSERT INTO variant_values (attribute_id, value) VALUES (99, 'Z')",
         "INSERT INTO variant_values (attribute_id, value) VALUES (99, 'Z')", false},
        {"username", "INSERT INTO users (name, username, pin) VALUES ('a', 'u1', '1')",
         "INSERT INTO users (name, username, pin) VALUES ('b', 'u1', '2')", false},
        {"business row 1 only", "UPDATE business SET name = 'x' WHERE id = 1",
         "INSERT INTO business (id, name) VALUES (2, 'Otro')", false},
        {"business row 1 replaced", "UPDATE business SET name = 'x' WHERE id = 1",
         "INSERT OR REPLACE INTO business (id, name) VALUES (1, 'Otro')", true},
        {"sale key", "INSERT INTO sales (reference, date, sale_key) VALUES ('V-1', 'd', 'k1')",
         "INSERT INTO sales (reference, date, sale_key) VALUES ('V-2', 'd', 'k1')", false},
        {"sales without a key", "INSERT INTO sales (reference, date) VALUES ('V-3', 'd')",
         "INSERT INTO sales (reference, date) VALUES ('V-4', 'd')", true},
    };
    for (const Case& c : cases) {
        // Runs outside the try block, so a first statement that fails ends the test with an
        // exception and is not mistaken for a refusal of the second.
        db->execute(QString::fromUtf8(c.first));
        bool accepted = true;
        try {
            // Only a DbError counts as a refusal; an exception of another type leaves the loop and
            // fails the test.
            db->execute(QString::fromUtf8(c.second));
        } catch (const DbError&) {
            accepted = false;
        }
        EXPECT_EQ(accepted, c.secondAccepted) << c.label;
    }
}

// Covers the rows a business needs before its first sale: the business itself, a default customer,
// an owner to log in with, the lists to choose from and the two fiscal ranges. Products, and the
// categories that derive from them, stay empty.
TEST_F(CompanySchemaTest, NewFileSeedsWithoutSamples) {
    auto db = openNew(false);
    // Pairs a table with the exact number of rows it must hold, zero included, so an unwanted seed
    // fails just as an absent one does.
    struct Count {
        const char* table;
        qint64 rows;
    };
    // The 19 variant values are the 6 sizes, 6 colours, 3 presentations and 4 flavours listed
    // further down: 6 + 6 + 3 + 4. A change to the seeds has to be made in both places.
    const Count counts[] = {{"business", 1},
                            {"customers", 1},
                            {"users", 1},
                            {"units", 12},
                            {"expense_categories", 9},
                            {"variant_attributes", 4},
                            {"variant_values", 19},
                            {"fiscal_ranges", 2},
                            {"products", 0},
                            {"categories", 0},
                            {"brands", 0},
                            {"app_meta", 0}};
    for (const Count& c : counts)
        EXPECT_EQ(countOf(*db, QString::fromUtf8(c.table)), c.rows) << c.table;

    // This is the one row of customers, so first() needs no order. The name is the one the
    // migration tests also use for the default customer.
    const Row customer = db->query(QStringLiteral("customers")).first();
    EXPECT_EQ(customer.toText(QStringLiteral("name")), QStringLiteral("Consumidor Final"));
    EXPECT_EQ(customer.toInt(QStringLiteral("is_default")), 1);

    const Row admin = db->query(QStringLiteral("users")).first();
    EXPECT_EQ(admin.toText(QStringLiteral("name")), QStringLiteral("Administrador"));
    EXPECT_EQ(admin.toText(QStringLiteral("username")), QStringLiteral("admin"));
    EXPECT_EQ(admin.toText(QStringLiteral("role")), QStringLiteral("admin"));
    // The seeded administrator is also the owner, so a new file has one from the start and no
    // later step has to choose.
    EXPECT_EQ(admin.toInt(QStringLiteral("is_owner")), 1);
    // The PIN is stored as an Argon2id digest, whose text carries its parameters and salt. Equal
    // PINs can therefore have different digests, and the check has to go through
    // PinDigest::matches and cannot compare with a fixed text.
    EXPECT_TRUE(admin.toText(QStringLiteral("pin")).startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(PinDigest::matches(QStringLiteral("5820"), admin.toText(QStringLiteral("pin"))));

    // Each unit is written as name:abbr and the expected line is split at spaces, which works as
    // long as no name or abbreviation contains one. Sorting by id makes the order of seeding part
    // of the expectation.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT name || ':' || abbr AS u FROM units ORDER BY id"),
                     QStringLiteral("u")),
              QStringLiteral("Unidad:und Libra:lb Kilogramo:kg Litro:L Galón:gal Metro:m Caja:cja "
                             "Docena:doc Paquete:paq Saco:saco Quintal:qq Juego:jgo")
                  .split(QLatin1Char(' ')));
    // Produces one line per attribute, such as "Talla=XS,S,M,L,XL,XXL". The subquery hands the
    // values over by their sort column so that group_concat joins sizes in their natural order and
    // not alphabetically, which would put L first.
    EXPECT_EQ(
        column(*db,
               QStringLiteral("SELECT a.name || '=' || group_concat(v.value, ',') AS g FROM "
                              "variant_attributes a JOIN (SELECT * FROM variant_values ORDER "
                              "BY sort) v ON v.attribute_id = a.id GROUP BY a.id ORDER BY a.id"),
               QStringLiteral("g")),
        (QStringList{QStringLiteral("Talla=XS,S,M,L,XL,XXL"),
                     QStringLiteral("Color=Negro,Blanco,Rojo,Azul,Verde,Gris"),
                     QStringLiteral("Presentación=Pequeño,Mediano,Grande"),
                     QStringLiteral("Sabor=Natural,Fresa,Chocolate,Vainilla")}));
    // Both ranges start unconfigured: no cai, numbers at 0 and no limit date. They differ in kind,
    // name and document type, 01 for invoices and 03 for credit notes.
    EXPECT_EQ(fiscalRanges(*db),
              (QStringList{QStringLiteral("invoice|Factura||000|001|01|0|0|0|"),
                           QStringLiteral("credit_note|Nota de crédito||000|001|03|0|0|0|")}));
}

// The sample products bring their categories with them but no brands, so the five category names
// must be exactly those the products use.
TEST_F(CompanySchemaTest, NewFileWithSamplesHasProductsAndTheirCategories) {
    auto db = openNew(true);
    EXPECT_EQ(countOf(*db, QStringLiteral("products")), 12);
    EXPECT_EQ(countOf(*db, QStringLiteral("brands")), 0);
    QStringList categories =
        column(*db, QStringLiteral("SELECT name FROM categories"), QStringLiteral("name"));
    // The query has no ORDER BY, so the names are sorted here before they are compared with a list
    // written in sorted order.
    categories.sort();
    EXPECT_EQ(categories, (QStringList{QStringLiteral("Eléctrico"), QStringLiteral("Frenos"),
                                       QStringLiteral("General"), QStringLiteral("Lubricantes"),
                                       QStringLiteral("Motor")}));
    // Codes are text, so the leading zeros belong to the key and the value is quoted; a search for
    // the number 30 would not find this product.
    const Row battery =
        db->rawQuery(QStringLiteral("SELECT * FROM products WHERE code = '00030'")).first();
    EXPECT_EQ(battery.toText(QStringLiteral("name")), QStringLiteral("Batería 12V"));
    EXPECT_EQ(battery.toDouble(QStringLiteral("price")), 1250);
    EXPECT_EQ(battery.toDouble(QStringLiteral("cost")), 950);
    EXPECT_EQ(battery.toDouble(QStringLiteral("stock")), 15);
}

// Shows that a PIN set for the machine takes the place of the built-in one when the administrator
// is seeded.
TEST_F(CompanySchemaTest, FactoryPinComesFromTheMachineSetting) {
    // Has to be set before the file is opened, because the administrator and the digest of the PIN
    // are written during creation. Setting it afterwards would not alter the stored user.
    GlobalStore::set(QStringLiteral("factory_pin"), QStringLiteral("7391"));
    auto db = openNew(false);
    const QString pin = db->query(QStringLiteral("users")).first().toText(QStringLiteral("pin"));
    // Checks both sides: the configured PIN opens the account and the built-in one no longer does.
    EXPECT_TRUE(PinDigest::matches(QStringLiteral("7391"), pin));
    EXPECT_FALSE(PinDigest::matches(QStringLiteral("5820"), pin));
}

// The create functions and seeds must be repeatable, because they may meet a file that already has
// part of their work. The schema is compared as text and the rows by their counts.
TEST_F(CompanySchemaTest, CreateUnitsAndSeedsRunAgainWithoutChangingAnything) {
    // Opened with samples so that seedCategoriesFromProducts has real products to go through; on a
    // file without them it would have nothing to repeat.
    auto db = openNew(true);
    // Joins the CREATE statement of every table, index and trigger into one text. Automatic
    // indexes have a NULL sql and group_concat skips those. Rows of data are not part of it, which
    // is why the counts at the end are needed too.
    const QString snapshotSql = QStringLiteral(
        "SELECT group_concat(sql, ';') AS s FROM "
        "sqlite_master");
    const QString before = db->rawQuery(snapshotSql).first().toText(QStringLiteral("s"));
    // Everything runs in one transaction on the same executor, so the seeds see the tables as the
    // create functions left them.
    db->transaction([](AppExec& exec) {
        // The braces form an initializer list of function pointers, so all the functions need the
        // same signature. The list is kept by hand: a new create function is exercised here only
        // once it has been added.
        for (const auto unit :
             {&CompanySchema::createProducts,         &CompanySchema::createMeta,
              &CompanySchema::createStockMoves,       &CompanySchema::createCharges,
              &CompanySchema::createHeldOrders,       &CompanySchema::createBusinessTables,
              &CompanySchema::createReturns,          &CompanySchema::createCashMovements,
              &CompanySchema::createComboItems,       &CompanySchema::createBatches,
              &CompanySchema::createSerials,          &CompanySchema::createVariants,
              &CompanySchema::createProductUnits,     &CompanySchema::createCategories,
              &CompanySchema::createBrands,           &CompanySchema::createUnits,
              &CompanySchema::createVariantCatalog,   &CompanySchema::createRegisters,
              &CompanySchema::createFiscalRanges,     &CompanySchema::createTables,
              &CompanySchema::createPromotions,       &CompanySchema::createPromotionItems,
              &CompanySchema::createShifts,           &CompanySchema::createLookupIndexes,
              &CompanyRecordsSchema::createAudits,    &CompanyRecordsSchema::createPayroll,
              &CompanyRecordsSchema::createTransfers, &CompanyRecordsSchema::createActivityLog,
              &CompanyRecordsSchema::createSuppliers, &CompanyRecordsSchema::createDocuments,
              &CompanyRecordsSchema::createExpenses,  &CompanyRecordsSchema::createLayaways,
              &CompanyRecordsSchema::createRepairs})
            unit(exec);
        // The seeds come after the create functions because they write to those tables. Each one
        // finds its rows already present and must leave them alone, whether it looks at a whole
        // table or at single names.
        CompanySeeds::seedDefaults(exec);
        CompanySeeds::seedUnits(exec);
        CompanySeeds::seedExpenseCategories(exec);
        CompanySeeds::seedVariantCatalog(exec);
        CompanySeeds::seedCategoriesFromProducts(exec);
        CompanySeeds::seedBrandsFromProducts(exec);
        CompanySeeds::adoptLegacyCai(exec);
        CompanySeeds::marcarAdminPrincipal(exec);
    });
    // Any object created twice, dropped or defined differently would change this text.
    EXPECT_EQ(db->rawQuery(snapshotSql).first().toText(QStringLiteral("s")), before);
    EXPECT_EQ(countOf(*db, QStringLiteral("users")), 1);
    EXPECT_EQ(countOf(*db, QStringLiteral("customers")), 1);
    EXPECT_EQ(countOf(*db, QStringLiteral("units")), 12);
    EXPECT_EQ(countOf(*db, QStringLiteral("variant_values")), 19);
    // Still the five categories of the sample products, so going through the products again added
    // no second row for a name already listed.
    EXPECT_EQ(countOf(*db, QStringLiteral("categories")), 5);
    // adoptLegacyCai found the two ranges made at creation and did not add another pair.
    EXPECT_EQ(countOf(*db, QStringLiteral("fiscal_ranges")), 2);
}

// Sets up tables that are partly filled and checks each seed's idea of what is absent: any user at
// all, a unit or brand named by a product, a single value of an attribute.
TEST_F(CompanySchemaTest, SeedsAddOnlyWhatIsMissing) {
    auto db = openNew(false);
    // The seeded administrator is removed and a cashier put in. The table is then not empty, so
    // seedDefaults must add nobody, even though no administrator is left.
    db->execute(QStringLiteral("DELETE FROM users"));
    db->execute(QStringLiteral(
        "INSERT INTO users (name, username, pin, role) VALUES ('Caja', 'caja', '1111', 'cajero')"));
    // The first product has a unit with spaces around it, a new brand and a category with a
    // trailing space. The second has a unit of blanks and no brand, neither of which may become a
    // row.
    db->execute(QStringLiteral(
        "INSERT INTO products (code, name, unit, brand, category) VALUES "
        "('P1', 'x', '  Barril ', 'Acme', 'Repuestos '), ('P2', 'y', '   ', '', 'General')"));
    // Attribute 1 is the first one seeded, Talla. Only M is kept, so the seed has to tell which of
    // its six values are absent.
    db->execute(
        QStringLiteral("DELETE FROM variant_values WHERE attribute_id = 1 AND value <> 'M'"));
    db->transaction([](AppExec& exec) {
        CompanySeeds::seedDefaults(exec);
        CompanySeeds::seedUnits(exec);
        CompanySeeds::seedVariantCatalog(exec);
        CompanySeeds::seedBrandsFromProducts(exec);
        CompanySeeds::seedCategoriesFromProducts(exec);
    });
    EXPECT_EQ(countOf(*db, QStringLiteral("users")), 1);
    // The 12 seeded units plus one. '  Barril ' is trimmed to 'Barril' before it is added, and the
    // unit of three blanks adds nothing.
    EXPECT_EQ(countOf(*db, QStringLiteral("units")), 13);
    // Products name their category exactly, so its spelling is kept.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT name FROM categories ORDER BY id"),
                     QStringLiteral("name")),
              (QStringList{QStringLiteral("Repuestos "), QStringLiteral("General")}));
    // A unit taken from a product has no known abbreviation, so it is stored with an empty one.
    EXPECT_EQ(
        countOf(*db, QStringLiteral("units"), QStringLiteral("name = 'Barril' AND abbr = ''")), 1);
    // M plus the five restored values. A seed that added all six again would either collide with M
    // on the unique key or give seven rows.
    EXPECT_EQ(countOf(*db, QStringLiteral("variant_values"), QStringLiteral("attribute_id = 1")),
              6);
    EXPECT_EQ(countOf(*db, QStringLiteral("brands"), QStringLiteral("name = 'Acme'")), 1);
}

// Follows the change from one invoice range kept in the business row to ranges kept in a table of
// their own.
TEST_F(CompanySchemaTest, LegacyCaiBecomesTheInvoiceRange) {
    auto db = openNew(false);
    // A new file already has its two ranges, and adoptLegacyCai leaves existing ranges alone, so
    // they are removed to bring it back to the state before adoption.
    db->execute(QStringLiteral("DELETE FROM fiscal_ranges"));
    // Every legacy field gets a value that differs from its default, and cai_next lies inside the
    // range of 1 to 500, so a field that is not carried over, or lands in the wrong column, shows
    // up in the text below.
    db->execute(QStringLiteral(
        "UPDATE business SET cai = 'CAI-1', cai_from = 1, cai_to = 500, cai_next = 37, "
        "cai_limit_date = '2027-01-31', sar_establishment = '002', sar_point = '003' WHERE id = "
        "1"));
    db->transaction([](AppExec& exec) { CompanySeeds::adoptLegacyCai(exec); });
    // The invoice range takes over everything, including the next number 37, so numbering goes on
    // where it was. The credit note range shares the establishment 002 and point 003 but gets no
    // cai and no numbers, since the legacy fields describe invoices only.
    EXPECT_EQ(fiscalRanges(*db),
              (QStringList{QStringLiteral("invoice|Factura|CAI-1|002|003|01|1|500|37|2027-01-31"),
                           QStringLiteral("credit_note|Nota de crédito||002|003|03|0|0|0|")}));
}

// With several administrators and no owner, the mark goes to the one with the lowest id, here the
// seeded one, and to that one alone.
TEST_F(CompanySchemaTest, PrincipalAdminIsTheLowestAdministrator) {
    auto db = openNew(false);
    db->execute(QStringLiteral(
        "INSERT INTO users (name, username, pin, role) VALUES ('B', 'b', '2', 'admin')"));
    // Clears the mark that creation gave to the first administrator; otherwise the expectation
    // would hold without marcarAdminPrincipal doing anything.
    db->execute(QStringLiteral("UPDATE users SET is_owner = 0"));
    db->transaction([](AppExec& exec) { CompanySeeds::marcarAdminPrincipal(exec); });
    // Lists all owners and not just the first, so a second marked user would fail the test. The id
    // is compared as text because column() returns texts.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT id FROM users WHERE is_owner = 1"),
                     QStringLiteral("id")),
              QStringList{QStringLiteral("1")});
}

// Version 0 is what SQLite reports for any file whose user_version was never set, so the number
// alone cannot tell a new file from one made by another program. The products table is what gives
// this one away.
TEST_F(CompanySchemaTest, VersionZeroFileWithProductsIsRefusedAndLeftAsItWas) {
    const QString path = data_.filePath(QStringLiteral("foreign.db"));
    // The connection is a temporary, destroyed at the end of this statement, so the file is closed
    // again before the opener gets it. The table shares only its name and id column with the real
    // one.
    SqliteDb::open(path)->execute(QStringLiteral("CREATE TABLE products (id INTEGER, x TEXT)"));
    // Samples are requested as well, so a refusal that came too late would leave rows or tables
    // for the checks below to find.
    EXPECT_THROW(CompanyDbOpener::open(path, true), DbError);
    // Opened without the opener, which would only refuse the file again.
    auto db = SqliteDb::open(path);
    EXPECT_EQ(CompanyDbOpener::schemaVersion(*db), 0);
    // The query has no filter on type, so an index or trigger left behind would be listed as well
    // as a table.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT name FROM sqlite_master"), QStringLiteral("name")),
              QStringList{QStringLiteral("products")});
}
