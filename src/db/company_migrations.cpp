/*
 * Brings an older company file up to date by running, in ascending order, the numbered steps that
 * lie above its version. A step creates tables through the schema classes, adds columns to tables
 * that exist, and where a default would misstate old rows, fills them from data already in the
 * file. Later steps build on the tables and columns of earlier ones, so the order of the list is
 * part of the logic. The steps keep no record of their own: the caller's transaction and the
 * version number it writes make sure that each one is applied once.
 */
#include "db/company_migrations.h"

#include "core/date_time_text.h"
#include "db/app_exec.h"
#include "db/company_records_schema.h"
#include "db/company_schema.h"
#include "db/company_seeds.h"
#include "db/last_sales_schema.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

using Schema = CompanySchema;
using Records = CompanyRecordsSchema;
using Seeds = CompanySeeds;

// Each added column stands alone: the usual error is that it exists already.
void addColumns(AppExec& exec, const char* table, std::initializer_list<const char*> definitions) {
    // SQLite accepts a NOT NULL column in ADD COLUMN only with a non-null default, so the NOT NULL
    // definitions passed in carry one. Rows already in the table read that default until something
    // updates them.
    for (const char* definition : definitions) {
        // Tables are created in their present form, so a later step can meet its own column. For a
        // file from version 20, step 26 creates employees with user_id already in it; the ALTER
        // for user_id in step 43 then fails and is passed over here. A file from version 30 has
        // the older table and does gain the column.
        try {
            // Table and column names can't be bound as SQL parameters, so they are put into the
            // text; the callers pass literals.
            exec.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2;")
                             .arg(QLatin1String(table), QLatin1String(definition)));
        } catch (const std::exception&) {
        }
    }
}

// Sales made before this step had no status and become 'paid' through the column default.
void step9(AppExec& e) {
    addColumns(e, "sales", {"status TEXT NOT NULL DEFAULT 'paid'", "note TEXT NOT NULL DEFAULT ''"});
    Schema::createBusinessTables(e);  // holds sale_payments; creates only what is missing
}

void step11(AppExec& e) {
    Records::createSuppliers(e);
    addColumns(e, "purchases",
               {"supplier_id INTEGER", "paid REAL NOT NULL DEFAULT 0",
                "status TEXT NOT NULL DEFAULT 'paid'", "due_date TEXT NOT NULL DEFAULT ''"});
    // Old purchases get status 'paid' from the default, and this makes the amount agree: a
    // purchase with total 500 and paid 0 ends with paid 500. Without it the file would show
    // settled purchases with nothing paid on them.
    e.execute(QStringLiteral("UPDATE purchases SET paid = total WHERE paid = 0"));
}

void step24(AppExec& e) {
    Schema::createStockMoves(e);
    Records::createAudits(e);
    Schema::createCharges(e);
    addColumns(e, "products",
               {"location TEXT NOT NULL DEFAULT ''", "brand TEXT NOT NULL DEFAULT ''",
                "quick_code TEXT NOT NULL DEFAULT ''", "qty2 REAL NOT NULL DEFAULT 0",
                "qty3 REAL NOT NULL DEFAULT 0", "qty4 REAL NOT NULL DEFAULT 0"});
    addColumns(e, "customers",
               {"price_level INTEGER NOT NULL DEFAULT 1", "credit_days INTEGER NOT NULL DEFAULT 0"});
}

void step25(AppExec& e) {
    addColumns(e, "users", {"permissions TEXT NOT NULL DEFAULT ''"});
    // Users other than admins start out with the one permission 'sell_credit'. The test for an
    // empty text leaves a user alone who already has permissions, and admins keep the empty
    // default.
    e.update(QStringLiteral("users"), {{QStringLiteral("permissions"), QStringLiteral("sell_credit")}},
             QStringLiteral("role <> 'admin' AND permissions = ''"));
}

void step36(AppExec& e) {
    Schema::createTables(e);
    addColumns(e, "held_orders", {"table_id INTEGER"});
    addColumns(e, "held_order_items", {"sent_at TEXT NOT NULL DEFAULT ''"});
    // Lines of orders that were already printed are marked as sent, all with the same current
    // time, because the real moment was never stored per line. Without this they would look like
    // lines still waiting to be sent. Lines of orders not yet printed keep the empty text.
    e.execute(QStringLiteral("UPDATE held_order_items SET sent_at = ? WHERE sent_at = '' AND "
                             "order_id IN (SELECT id FROM held_orders WHERE printed_at != '')"),
              {DateTimeText::isoLocalNow()});
}

void step41(AppExec& e) {
    addColumns(e, "transfers",
               {"status TEXT NOT NULL DEFAULT 'received'", "received_at TEXT NOT NULL DEFAULT ''",
                "received_by TEXT NOT NULL DEFAULT ''", "cancelled_at TEXT NOT NULL DEFAULT ''",
                "cancel_reason TEXT NOT NULL DEFAULT ''"});
    addColumns(e, "transfer_items",
               {"category TEXT NOT NULL DEFAULT 'General'", "unit TEXT NOT NULL DEFAULT 'Unidad'",
                "price REAL NOT NULL DEFAULT 0", "exempt INTEGER NOT NULL DEFAULT 0",
                "received_qty REAL NOT NULL DEFAULT 0", "damaged_qty REAL NOT NULL DEFAULT 0",
                "note TEXT NOT NULL DEFAULT ''"});
    // Transfers already in the file become 'received' by default, so their lines count as received
    // in full: qty 12 gives received_qty 12 and damaged_qty 0. The update has no WHERE and would
    // overwrite real counts if it ran on a file past this step; the version check in upgrade keeps
    // it from doing so.
    e.execute(QStringLiteral("UPDATE transfer_items SET received_qty = qty"));
    // The index only speeds up lookups by status, so failing to create it doesn't stop the
    // upgrade. It has to come after the status column is added above.
    try {
        e.execute(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_transfers_status ON transfers (status)"));
    } catch (const std::exception&) {
    }
}

void step44(AppExec& e) {
    addColumns(e, "sales", {"customer_name TEXT NOT NULL DEFAULT ''",
                            "customer_rtn TEXT NOT NULL DEFAULT ''"});
    // Copies the customer's present name and rtn into each sale, so the sale no longer depends on
    // the customers row. When that row is gone the subquery yields NULL, which the NOT NULL
    // columns would refuse; COALESCE turns it into an empty text. Sales without a customer, or
    // with a name already set, are left alone.
    e.execute(QStringLiteral(
        "UPDATE sales SET "
        "customer_name = COALESCE((SELECT c.name FROM customers c WHERE c.id = sales.customer_id), ''), "
        "customer_rtn = COALESCE((SELECT c.rtn FROM customers c WHERE c.id = sales.customer_id), '') "
        "WHERE customer_id IS NOT NULL AND customer_name = ''"));
}

// The position in the list is the step's number, so a step put in the middle would renumber those
// after it and make files skip or repeat work. A new step goes at the end, and
// CompanySchema::kVersion must rise to its number, or files at the former version would never
// reach it. The list is built on the first call and shared afterwards.
const QList<std::function<void(AppExec&)>>& steps() {
    // Index i holds step i + 2.
    static const QList<std::function<void(AppExec&)>> all = {
        /* 2 */ [](AppExec& e) { Schema::createMeta(e); },
        /* 3 */ [](AppExec& e) { Schema::createBusinessTables(e); Seeds::seedDefaults(e); },
        /* 4 */ [](AppExec& e) { Schema::createCategories(e); Seeds::seedCategoriesFromProducts(e); },
        /* 5 */ [](AppExec& e) { Schema::createRegisters(e); },
        /* 6 */ [](AppExec& e) {
            addColumns(e, "business",
                       {"sar_establishment TEXT NOT NULL DEFAULT '000'",
                        "sar_point TEXT NOT NULL DEFAULT '001'",
                        "sar_doctype TEXT NOT NULL DEFAULT '01'", "sar_legend TEXT NOT NULL DEFAULT ''"});
        },
        /* 7 */ [](AppExec& e) {
            addColumns(e, "products", {"exempt INTEGER NOT NULL DEFAULT 0"});
            addColumns(e, "sale_items",
                       {"tax REAL NOT NULL DEFAULT 0", "exempt INTEGER NOT NULL DEFAULT 0"});
        },
        /* 8 */ [](AppExec& e) { addColumns(e, "products", {"image_path TEXT NOT NULL DEFAULT ''"}); },
        /* 9 */ step9,
        /* 10 */ [](AppExec& e) { Schema::createReturns(e); },
        /* 11 */ step11,
        /* 12 */ [](AppExec& e) { Schema::createCashMovements(e); },
        /* 13 */ [](AppExec& e) {
            addColumns(e, "products",
                       {"price2 REAL NOT NULL DEFAULT 0", "price3 REAL NOT NULL DEFAULT 0",
                        "price4 REAL NOT NULL DEFAULT 0", "fraction INTEGER NOT NULL DEFAULT 0"});
            addColumns(e, "business",
                       {"price_label_2 TEXT NOT NULL DEFAULT 'Mayorista'",
                        "price_label_3 TEXT NOT NULL DEFAULT 'Distribuidor'",
                        "price_label_4 TEXT NOT NULL DEFAULT 'Especial'"});
        },
        /* 14 */ [](AppExec& e) { Records::createDocuments(e); },
        /* 15 */ [](AppExec& e) {
            // Products already in the file become plain ones through the default.
            addColumns(e, "products", {"type TEXT NOT NULL DEFAULT 'product'"});
            Schema::createComboItems(e);
        },
        /* 16 */ [](AppExec& e) { addColumns(e, "products", {"min_stock REAL NOT NULL DEFAULT 0"}); },
        /* 17 */ [](AppExec& e) { addColumns(e, "customers", {"points INTEGER NOT NULL DEFAULT 0"}); },
        /* 18 */ [](AppExec& e) { Schema::createBatches(e); },
        /* 19 */ [](AppExec& e) {
            addColumns(e, "categories", {"icon TEXT NOT NULL DEFAULT ''"});
            addColumns(e, "sale_items", {"variant_id INTEGER"});
            addColumns(e, "return_items", {"variant_id INTEGER"});
            Schema::createVariants(e);
        },
        /* 20 */ [](AppExec& e) { addColumns(e, "business", {"sar_enabled INTEGER NOT NULL DEFAULT 0"}); },
        /* 21 */ [](AppExec& e) { Schema::createUnits(e); Seeds::seedUnits(e); },
        /* 22 */ [](AppExec& e) { Records::createExpenses(e); Seeds::seedExpenseCategories(e); },
        /* 23 */ [](AppExec& e) { Schema::createVariantCatalog(e); Seeds::seedVariantCatalog(e); },
        /* 24 */ step24,
        /* 25 */ step25,
        /* 26 */ [](AppExec& e) { Records::createPayroll(e); },
        /* 27 */ [](AppExec& e) {
            Schema::createHeldOrders(e);
            addColumns(e, "products", {"skip_kitchen INTEGER NOT NULL DEFAULT 0"});
        },
        /* 28 */ [](AppExec& e) { Records::createTransfers(e); },
        /* 29 */ [](AppExec& e) { Records::createActivityLog(e); },
        /* 30 */ [](AppExec& e) {
            // An empty voided_at is what sales made earlier read, so none of them turns into a
            // voided sale.
            addColumns(e, "sales",
                       {"voided_at TEXT NOT NULL DEFAULT ''", "void_reason TEXT NOT NULL DEFAULT ''",
                        "voided_by INTEGER"});
        },
        /* 31 */ [](AppExec& e) {
            Schema::createFiscalRanges(e);
            Seeds::adoptLegacyCai(e);
            addColumns(e, "returns", {"cai_number TEXT NOT NULL DEFAULT ''"});
        },
        /* 32 */ [](AppExec& e) {
            addColumns(e, "users", {"is_owner INTEGER NOT NULL DEFAULT 0"});
            Seeds::marcarAdminPrincipal(e);
        },
        /* 33 */ [](AppExec& e) {
            addColumns(e, "users", {"commission_percent REAL NOT NULL DEFAULT 0",
                                    "commission_base TEXT NOT NULL DEFAULT 'sales'"});
        },
        /* 34 */ [](AppExec& e) { Records::createLayaways(e); },
        /* 35 */ [](AppExec& e) { Records::createRepairs(e); },
        /* 36 */ step36,
        /* 37 */ [](AppExec& e) {
            Schema::createPromotions(e);
            addColumns(e, "sale_items",
                       {"promo TEXT NOT NULL DEFAULT ''", "list_price REAL NOT NULL DEFAULT 0"});
            // Lines sold before list prices were kept take the price charged: a line sold at 120
            // gets list_price 120, which shows no reduction. A line with price 0 stays at 0.
            e.execute(QStringLiteral("UPDATE sale_items SET list_price = price WHERE list_price = 0"));
        },
        /* 38 */ [](AppExec& e) {
            addColumns(e, "promotions", {"pay REAL NOT NULL DEFAULT 0"});
            addColumns(e, "sale_items", {"discount REAL NOT NULL DEFAULT 0"});
        },
        /* 39 */ [](AppExec& e) { addColumns(e, "promotions", {"price_level INTEGER NOT NULL DEFAULT 0"}); },
        /* 40 */ [](AppExec& e) { Schema::createPromotionItems(e); },
        /* 41 */ step41,
        /* 42 */ [](AppExec& e) {
            addColumns(e, "purchases", {"freight REAL NOT NULL DEFAULT 0"});
            addColumns(e, "purchase_items", {"landed_cost REAL NOT NULL DEFAULT 0"});
            // Old purchases carry freight 0, so the landed cost of their lines is simply the cost:
            // 80 becomes 80. Left at 0, the goods would seem to have cost nothing.
            e.execute(QStringLiteral("UPDATE purchase_items SET landed_cost = cost WHERE landed_cost = 0"));
        },
        /* 43 */ [](AppExec& e) {
            Schema::createShifts(e);
            // These columns are also in the CREATE TABLE text for employees, so this adds them
            // only where the table was made before they were.
            addColumns(e, "employees",
                       {"user_id INTEGER", "overtime_rate REAL NOT NULL DEFAULT 1.25",
                        "weekly_hours REAL NOT NULL DEFAULT 44"});
        },
        /* 44 */ step44,
        /* 45 */ [](AppExec& e) {
            addColumns(e, "business",
                       {"tip_enabled INTEGER NOT NULL DEFAULT 0", "tip_rate REAL NOT NULL DEFAULT 10",
                        "tip_taxed INTEGER NOT NULL DEFAULT 0"});
            addColumns(e, "sales", {"tip REAL NOT NULL DEFAULT 0"});
        },
        /* 46 */ [](AppExec& e) {
            Schema::createProductUnits(e);
            // A factor of 1 with no unit name leaves the quantities of older lines as they were,
            // since multiplying by 1 changes nothing.
            for (const char* table : {"sale_items", "purchase_items", "return_items"})
                addColumns(e, table, {"unit_name TEXT NOT NULL DEFAULT ''",
                                      "unit_factor REAL NOT NULL DEFAULT 1"});
        },
        /* 47 */ [](AppExec& e) {
            Schema::createSerials(e);
            addColumns(e, "products", {"has_serials INTEGER NOT NULL DEFAULT 0"});
            addColumns(e, "sale_items", {"serial TEXT NOT NULL DEFAULT ''"});
            addColumns(e, "return_items", {"serial TEXT NOT NULL DEFAULT ''"});
        },
        /* 48 */ [](AppExec& e) { Schema::createBrands(e); Seeds::seedBrandsFromProducts(e); },
        /* 49 */ [](AppExec& e) {
            // Has to follow step 48, which creates the brands table that is read and rebuilt here.
            // Brands have no icon to carry over; categories got theirs in step 19.
            CompanyMigrations::listaSinMayusculas(e, QStringLiteral("brand"), QStringLiteral("brands"), false);
            CompanyMigrations::listaSinMayusculas(e, QStringLiteral("category"),
                                                  QStringLiteral("categories"), true);
        },
        /* 50 */ [](AppExec& e) {
            addColumns(e, "business",
                       {"caja_hora_apertura TEXT NOT NULL DEFAULT ''",
                        "caja_hora_cierre TEXT NOT NULL DEFAULT ''",
                        "caja_tolerancia_minutos INTEGER NOT NULL DEFAULT 15",
                        "caja_aviso_minutos_antes INTEGER NOT NULL DEFAULT 30"});
            addColumns(e, "cash_registers",
                       {"hora_esperada_apertura TEXT NOT NULL DEFAULT ''",
                        "hora_esperada_cierre TEXT NOT NULL DEFAULT ''",
                        "motivo_apertura TEXT NOT NULL DEFAULT ''",
                        "motivo_cierre TEXT NOT NULL DEFAULT ''",
                        "veces_pospuesto INTEGER NOT NULL DEFAULT 0"});
        },
        /* 51 */ [](AppExec& e) {
            // Held lines keep their presentation, serial and pricing; older rows read as plain lines.
            addColumns(e, "held_order_items",
                       {"unit_id INTEGER", "unit_name TEXT NOT NULL DEFAULT ''",
                        "unit_factor REAL NOT NULL DEFAULT 1", "serial TEXT NOT NULL DEFAULT ''",
                        "list_price REAL NOT NULL DEFAULT 0", "discount REAL NOT NULL DEFAULT 0",
                        "promo TEXT NOT NULL DEFAULT ''"});
        },
        // The cash desk's sums read these tables by date; without an index they scan them whole.
        /* 52 */ [](AppExec& e) { Schema::createLookupIndexes(e); },
        /* 53 */ [](AppExec& e) {
            // Without a default, sales made earlier hold NULL here. SQLite treats NULLs as
            // distinct from one another in a unique index, which it does not do for repeated empty
            // texts.
            addColumns(e, "sales", {"sale_key TEXT"});
            Schema::createSaleKeys(e);
        },
        /* 54 */ [](AppExec& e) { addColumns(e, "sale_items", {"cost REAL"}); },
        /* 55 */ [](AppExec& e) { addColumns(e, "purchase_items", {"variant_id INTEGER"}); },
        /* 56 */ [](AppExec& e) { LastSalesSchema::create(e); },
    };
    return all;
}

// Knows two tables only: whatever isn't "categories" is created as brands, so a third list would
// need its own branch here.
void recreate(AppExec& exec, const QString& table) {
    if (table == QLatin1String("categories"))
        Schema::createCategories(exec);
    else
        Schema::createBrands(exec);
}

}  // namespace

void CompanyMigrations::upgrade(AppExec& exec, int fromVersion) {
    const auto& all = steps();
    // Index 0 is step 2. For a file at version 54 the test first holds at index 53, so steps 55
    // and 56 run; a file at version 1 runs them all. An exception leaves the loop at once, and the
    // caller's transaction takes back the steps already done.
    for (int index = 0; index < all.size(); ++index) {
        if (fromVersion < index + 2)
            all[index](exec);
    }
    // A file from version 52 or later skips the call in step 52, and the steps after that one add
    // tables and columns of their own, so the indexes are looked after once more at the end.
    Schema::createLookupIndexes(exec);
}

// Reads the whole list into memory, groups the spellings, rebuilds the table with one row per
// group and then moves the products to the kept spelling. Products refer to the list by name and
// not by id, so the ids may change but the texts must match. Both names go into the SQL unquoted
// and have to be plain identifiers, as in step 49.
void CompanyMigrations::listaSinMayusculas(AppExec& exec, const QString& column,
                                           const QString& table, bool conIcono) {
    QueryOptions byId;
    byId.orderBy = QStringLiteral("id");
    const Rows rows = exec.query(table, byId);
    // There is nothing to merge, but the table is still dropped and created again, so that it
    // takes the present definition; creating alone could not change a table that exists.
    if (rows.isEmpty()) {
        exec.execute(QStringLiteral("DROP TABLE ") + table);
        recreate(exec, table);
        return;
    }

    struct Entry {
        qint64 id;
        QString name;
        QString icon;
        qint64 uses;
    };
    // Two lists in step with each other: groups[n] holds the entries whose folded name is
    // groupKeys[n]. Groups stand in the order of their lowest id, because the rows come sorted by
    // id.
    QList<QString> groupKeys;
    QList<QList<Entry>> groups;
    for (const Row& row : rows) {
        const QString name = row.toText(QStringLiteral("name"), {});
        // Counts the products for this exact spelling. Under SQLite's default collation the
        // comparison respects case, so 'Acero' and 'ACERO' are counted apart, which the choice
        // below depends on.
        const qint64 uses = exec.rawQuery(QStringLiteral("SELECT COUNT(*) AS c FROM products WHERE ") +
                                              column + QStringLiteral(" = ?"),
                                          {name})
                                .first()
                                .toInt(QStringLiteral("c"));
        const Entry entry{row.toInt(QStringLiteral("id")), name,
                          conIcono ? row.toText(QStringLiteral("icon"), {}) : QString(), uses};
        // ' Acero ' and 'ACERO' both give 'acero' and share a group. QString::toLower folds
        // accented letters too, which SQLite's built-in lower() leaves as they are.
        const QString key = name.trimmed().toLower();
        const qsizetype at = groupKeys.indexOf(key);
        if (at < 0) {
            groupKeys << key;
            groups << QList<Entry>{entry};
        } else {
            groups[at] << entry;
        }
    }

    const QString old = table + QStringLiteral("_old");
    // A table left under this name would make the rename fail.
    exec.execute(QStringLiteral("DROP TABLE IF EXISTS ") + old);
    // The old table has to give up its name before the new one can be created under it.
    exec.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, old));
    recreate(exec, table);

    for (QList<Entry>& group : groups) {
        // The most used spelling comes first, and on a tie the lower id. With 'acero' (id 3, 2
        // products) and 'Acero' (id 7, 5 products) the second is kept; with 5 products each it
        // would be 'acero'.
        std::stable_sort(group.begin(), group.end(), [](const Entry& a, const Entry& b) {
            return a.uses != b.uses ? a.uses > b.uses : a.id < b.id;
        });
        const Entry& chosen = group.first();
        Row values{{QStringLiteral("name"), chosen.name}};
        // The icon comes from the same entry as the name. The column was added as NOT NULL, so a
        // null text is turned into an empty one first.
        if (conIcono)
            values.insert(QStringLiteral("icon"), chosen.icon.isNull() ? QStringLiteral("") : chosen.icon);
        exec.insert(table, values, {}, ConflictRule::ignore);
        // Entry 0 is the kept one. Products under each other spelling of the group, matched by the
        // text as it was stored, spaces included, take its name.
        for (qsizetype i = 1; i < group.size(); ++i)
            exec.update(QStringLiteral("products"), {{column, chosen.name}}, column + QStringLiteral(" = ?"),
                        {group[i].name});
    }
    // Products whose spelling differs from the kept one only in case take it.
    const Rows kept = exec.query(table, {});
    // Read after the updates above, so what still differs is a spelling that products use but the
    // list never held. If the list has 'Acero' and a product says 'aCERO', the product changes to
    // 'Acero'. Spaces aren't trimmed in this comparison, unlike in the grouping.
    const Rows used = exec.rawQuery(QStringLiteral("SELECT DISTINCT %1 AS v FROM products").arg(column));
    for (const Row& keptRow : kept) {
        const QString name = keptRow.toText(QStringLiteral("name"));
        for (const Row& usedRow : used) {
            const QString value = usedRow.toText(QStringLiteral("v"));
            if (value != name && value.toLower() == name.toLower())
                exec.update(QStringLiteral("products"), {{column, name}},
                            column + QStringLiteral(" = ?"), {value});
        }
    }
    // Dropped last, when the kept names and the products are in place. SQLite takes back DROP and
    // ALTER with the transaction, so a failure up to the commit restores the old table.
    exec.execute(QStringLiteral("DROP TABLE ") + old);
}
