/*
 * Builds company files in the state an earlier version would have left them, upgrades them through
 * CompanyDbOpener::open and checks both the schema and the rows that come out. An OldFile is given
 * a version number and either no tables or today's tables, a test swaps in older shapes and rows
 * through db(), and upgrade() closes that connection and hands back the upgraded one. Other tests
 * call listaSinMayusculas directly on chosen rows, or let a step fail and look at what is left on
 * disk. The small query helpers below read counts, table names and column names for the
 * comparisons.
 */
#include "db/company_migrations.h"
#include "data/sales/held_order_repository.h"
#include "db/company_db_opener.h"
#include "db/company_schema.h"

#include "support/temp_data_dir.h"

#include <gtest/gtest.h>

namespace {

// An old company file, as an earlier version left it: either built by hand
// from nothing, or today's tables with some of them swapped for older shapes.
class OldFile {
public:
    // With empty, the test creates every table itself. With currentTables, the opener first builds
    // a full file with its seeds, so the steps find every table they may touch and the test
    // replaces only what it is about.
    enum Start { empty, currentTables };
    // The version is stamped last, over the one the opener wrote. A file built with currentTables
    // and version 10 therefore has today's tables but claims 10, and the next regular open runs
    // the later steps on it.
    OldFile(int version, Start start) : path_(data_.filePath("old.db")) {
        if (start == currentTables)
            CompanyDbOpener::open(path_, false)->close();
        // Opened with SqliteDb and not with the opener, which would upgrade the file before the
        // test has prepared it.
        db_ = SqliteDb::open(path_);
        db_->execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }
    // Dropping a table also drops its rows, indexes and triggers, so seeded rows go too and the
    // test must insert those it needs. The definition has to create the same table name again.
    void replaceTable(const QString& table, const QString& oldDefinition) {
        db_->execute(QStringLiteral("DROP TABLE %1").arg(table));
        db_->execute(oldDefinition);
    }
    SqliteDb& db() { return *db_; }
    // Closes the preparing connection before the opener takes the file, so references obtained
    // from db() must not be used afterwards. Callers declare the result after the OldFile, so it
    // is destroyed first.
    std::unique_ptr<SqliteDb> upgrade() {
        db_->close();
        return CompanyDbOpener::open(path_, false);
    }
    QString path() const { return path_; }

private:
    // Declared before path_, whose initializer calls data_.filePath; members are initialized in
    // declaration order. db_ comes last and so is destroyed before the directory object.
    TempDataDir data_;
    QString path_;
    std::unique_ptr<SqliteDb> db_;
};

// The query has to name its value n. A COUNT without GROUP BY yields one row even when nothing
// matches, so first() has a row to read.
qint64 count(AppExec& db, const QString& sql, const QVariantList& args = {}) {
    return db.rawQuery(sql, args).first().toInt("n");
}

// Sorted by name so two files can be compared with ==. The sqlite_ tables are SQLite's own, such
// as the sqlite_sequence that AUTOINCREMENT brings along.
QStringList tablesOf(AppExec& db) {
    QStringList names;
    for (const Row& row : db.rawQuery("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                      "name NOT LIKE 'sqlite_%' ORDER BY name"))
        names << row.toText("name");
    return names;
}

QStringList columnsOf(AppExec& db, const QString& table) {
    QStringList names;
    for (const Row& row : db.rawQuery(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        names << row.toText("name");
    return names;
}

// Just products and sales, in a shape without later columns such as sales.status. The two products
// have different categories, which the upgrade is expected to turn into rows of categories.
void createVersionOneTables(SqliteDb& db) {
    db.execute("CREATE TABLE products (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL "
               "UNIQUE, name TEXT NOT NULL, category TEXT NOT NULL DEFAULT 'General', unit TEXT "
               "NOT NULL DEFAULT 'Unidad', price REAL NOT NULL DEFAULT 0, cost REAL NOT NULL "
               "DEFAULT 0, stock REAL NOT NULL DEFAULT 0)");
    db.execute("CREATE TABLE sales (id INTEGER PRIMARY KEY AUTOINCREMENT, reference TEXT NOT NULL, "
               "date TEXT NOT NULL, customer_id INTEGER, user_id INTEGER, subtotal REAL NOT NULL "
               "DEFAULT 0, tax REAL NOT NULL DEFAULT 0, discount REAL NOT NULL DEFAULT 0, total "
               "REAL NOT NULL DEFAULT 0, paid REAL NOT NULL DEFAULT 0, change_given REAL NOT NULL "
               "DEFAULT 0, payment_method TEXT NOT NULL DEFAULT 'Efectivo', cai_number TEXT NOT "
               "NULL DEFAULT '')");
    db.execute("INSERT INTO products (code, name, category, price, stock) VALUES "
               "('A1', 'Café', 'Bebidas', 25, 4), ('A2', 'Pan', 'Panadería', 5, 10)");
    db.execute("INSERT INTO sales (reference, date, total) VALUES ('V-1', '2020-01-01T08:00:00.000', 30)");
}

}  // namespace

// Takes the longest path, from version 1 to the current one, and compares the result with a file
// created new.
TEST(CompanyMigrations, VersionOneFileReachesTheCurrentSchemaKeepingItsRows) {
    OldFile old(1, OldFile::empty);
    createVersionOneTables(old.db());
    auto db = old.upgrade();
    EXPECT_EQ(CompanyDbOpener::schemaVersion(*db), CompanySchema::kVersion);

    TempDataDir fresh;
    auto current = CompanyDbOpener::open(fresh.filePath("new.db"), false);
    EXPECT_EQ(tablesOf(*db), tablesOf(*current));
    // Compares in one direction only: a column of the new file must exist in the old one, while
    // leftovers such as sales.change_given may stay. Order is ignored too.
    for (const QString& table : tablesOf(*current)) {
        QStringList missing;
        const QStringList have = columnsOf(*db, table);
        for (const QString& column : columnsOf(*current, table))
            if (!have.contains(column))
                missing << column;
        EXPECT_TRUE(missing.isEmpty()) << table.toStdString() << ": " << missing.join(", ").toStdString();
    }
    EXPECT_EQ(count(*db, "SELECT COUNT(*) AS n FROM products"), 2);
    // The old sale had no status, so 'paid' has to come from the upgrade, while the total of 30 is
    // the inserted one.
    EXPECT_EQ(count(*db, "SELECT COUNT(*) AS n FROM sales WHERE status = 'paid' AND total = 30"), 1);
    // The version one file had no users table at all, so its owner is created on the way up.
    EXPECT_EQ(count(*db, "SELECT COUNT(*) AS n FROM users WHERE role = 'admin' AND is_owner = 1"), 1);
    EXPECT_EQ(count(*db, "SELECT COUNT(*) AS n FROM categories WHERE name IN ('Bebidas', 'Panadería')"), 2)
        << "from the products";
}

TEST(CompanyMigrations, StepThreeAddsNoAdministratorWhenUsersExist) {
    OldFile old(2, OldFile::currentTables);
    SqliteDb& db = old.db();
    // An older shape without permissions and is_owner. The cashier gets id 1 and the
    // administrators 2 and 3, so the owner check below tells the first administrator from the
    // first user.
    old.replaceTable("users", "CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
               "username TEXT NOT NULL UNIQUE, pin TEXT NOT NULL, role TEXT NOT NULL DEFAULT "
               "'cajero')");
    db.execute("INSERT INTO users (name, username, pin, role) VALUES ('Caja', 'caja', '1111', "
               "'cajero'), ('Jefa', 'jefa', '2222', 'admin'), ('Otro', 'otro', '3333', 'admin')");
    old.replaceTable("customers", "CREATE TABLE customers (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
               "company TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '', rtn TEXT NOT "
               "NULL DEFAULT '', address TEXT NOT NULL DEFAULT '', is_default INTEGER NOT NULL "
               "DEFAULT 0)");
    // With a default customer already there, the upgrade must not add a second one; the count
    // below stays 1.
    db.execute("INSERT INTO customers (name, is_default) VALUES ('Consumidor Final', 1)");
    auto upgraded = old.upgrade();
    EXPECT_EQ(count(*upgraded, "SELECT COUNT(*) AS n FROM users"), 3);
    EXPECT_EQ(count(*upgraded, "SELECT COUNT(*) AS n FROM customers"), 1);
    EXPECT_EQ(count(*upgraded, "SELECT COUNT(*) AS n FROM users WHERE is_owner = 1 AND name = 'Jefa'"), 1);
    EXPECT_EQ(count(*upgraded, "SELECT COUNT(*) AS n FROM users WHERE permissions = 'sell_credit'"), 1)
        << "cashiers of step 25 may sell on credit";
}

// Two files in one test, because purchases and transfers gained their states at different versions
// and each needs its own starting point.
TEST(CompanyMigrations, OldPurchasesCountAsPaidAndOldTransfersAsReceived) {
    OldFile old(10, OldFile::currentTables);
    SqliteDb& db = old.db();
    // Has neither paid nor status. The purchase of 150 must come out fully paid, or an old
    // purchase would turn into a debt.
    old.replaceTable("purchases", "CREATE TABLE purchases (id INTEGER PRIMARY KEY AUTOINCREMENT, reference TEXT NOT "
               "NULL, date TEXT NOT NULL, total REAL NOT NULL DEFAULT 0, note TEXT NOT NULL "
               "DEFAULT '')");
    db.execute("INSERT INTO purchases (reference, date, total) VALUES ('C-1', '2020-01-01', 150)");
    auto upgraded = old.upgrade();
    EXPECT_EQ(count(*upgraded, "SELECT COUNT(*) AS n FROM purchases WHERE paid = 150 AND status = 'paid'"), 1);

    OldFile older(40, OldFile::currentTables);
    SqliteDb& db40 = older.db();
    older.replaceTable("transfers", "CREATE TABLE transfers (id INTEGER PRIMARY KEY AUTOINCREMENT, reference TEXT NOT "
                 "NULL, date TEXT NOT NULL)");
    older.replaceTable("transfer_items", "CREATE TABLE transfer_items (id INTEGER PRIMARY KEY AUTOINCREMENT, transfer_id "
                 "INTEGER NOT NULL, product_id INTEGER, code TEXT NOT NULL DEFAULT '', name TEXT "
                 "NOT NULL DEFAULT '', qty REAL NOT NULL DEFAULT 0, cost REAL NOT NULL DEFAULT 0)");
    db40.execute("INSERT INTO transfers (reference, date) VALUES ('T-1', '2020-01-01')");
    // The fraction shows that the quantity itself is copied to received_qty. The transfer id is 1
    // because its table was just recreated.
    db40.execute("INSERT INTO transfer_items (transfer_id, qty) VALUES (1, 7.5)");
    auto upgraded40 = older.upgrade();
    EXPECT_EQ(count(*upgraded40, "SELECT COUNT(*) AS n FROM transfers WHERE status = 'received'"), 1);
    EXPECT_EQ(count(*upgraded40, "SELECT COUNT(*) AS n FROM transfer_items WHERE received_qty = 7.5"), 1);
}

TEST(CompanyMigrations, CategoriesKeepTheSpellingMostUsed) {
    OldFile old(48, OldFile::currentTables);
    auto db = old.upgrade();  // step 49 ran on the seeds; now replay it on chosen rows
    db->execute("DELETE FROM products");
    db->execute("DROP TABLE categories");
    // Neither unique nor COLLATE NOCASE, so spellings that differ only in case can stand side by
    // side.
    db->execute("CREATE TABLE categories (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT "
                "NULL, icon TEXT NOT NULL DEFAULT '')");
    db->execute("INSERT INTO categories (name, icon) VALUES ('Bebidas', 'bebida'), ('bebidas ', ''), "
                "('BEBIDAS', 'cafe'), ('Pan', 'pan'), ('PAN', '')");
    // Uses per spelling: 'Bebidas' 3, 'bebidas ' 5, 'BEBIDAS' 0, and one each for 'Pan', 'PAN' and
    // 'pAn', the last of which has no category row.
    const char* products[][2] = {{"P1", "Bebidas"}, {"P2", "Bebidas"}, {"P3", "Bebidas"},
                                 {"P4", "bebidas "}, {"P5", "bebidas "}, {"P6", "bebidas "},
                                 {"P7", "bebidas "}, {"P8", "bebidas "}, {"P9", "Pan"},
                                 {"P10", "PAN"}, {"P11", "pAn"}};
    for (const auto& p : products)
        db->insert("products", {{"code", p[0]}, {"name", p[0]}, {"category", p[1]}});

    db->transaction([](AppExec& exec) {
        CompanyMigrations::listaSinMayusculas(exec, "category", "categories", true);
    });
    const Rows categories = db->rawQuery("SELECT name, icon FROM categories ORDER BY id");
    // Five rows fall into two groups, since case and the trailing space are ignored when
    // comparing. The winner of the first group keeps its trailing space and its own empty icon; it
    // takes none from the losers.
    ASSERT_EQ(categories.size(), 2);
    EXPECT_EQ(categories[0].toText("name"), "bebidas ");
    EXPECT_EQ(categories[0].toText("icon"), "");
    EXPECT_EQ(categories[1].toText("name"), "Pan") << "equal use: the lower id wins";
    EXPECT_EQ(categories[1].toText("icon"), "pan");
    // Products are moved to the winning spelling: 3 + 5 = 8 here, and 1 + 1 + 1 = 3 for 'Pan',
    // including the product whose spelling had no row.
    EXPECT_EQ(count(*db, "SELECT COUNT(*) AS n FROM products WHERE category = 'bebidas '"), 8);
    EXPECT_EQ(count(*db, "SELECT COUNT(*) AS n FROM products WHERE category = 'Pan'"), 3);
    EXPECT_EQ(count(*db, "SELECT COUNT(*) AS n FROM sqlite_master WHERE name = 'categories_old'"), 0);
}

TEST(CompanyMigrations, EmptyBrandsTableIsOnlyRecreated) {
    OldFile old(48, OldFile::currentTables);
    auto db = old.upgrade();
    db->execute("DELETE FROM brands");
    db->transaction([](AppExec& exec) {
        CompanyMigrations::listaSinMayusculas(exec, "brand", "brands", false);
    });
    EXPECT_EQ(count(*db, "SELECT COUNT(*) AS n FROM brands"), 0);
    // SQLite keeps the text of the CREATE statement, so the collation can be read from it even
    // though the table has no rows to test it with.
    const QString sql = db->rawQuery("SELECT sql FROM sqlite_master WHERE name = 'brands'")
                            .first()
                            .toText("sql");
    EXPECT_TRUE(sql.contains("COLLATE NOCASE"));
}

// Step 37 is the first to run on a version 36 file, so its failure must leave version, columns and
// tables exactly as prepared.
TEST(CompanyMigrations, AFailingStepLeavesTheFileAsItWas) {
    OldFile old(36, OldFile::empty);
    SqliteDb& db = old.db();
    createVersionOneTables(db);
    // sale_items without a price column: step 37's data update cannot run.
    db.execute("CREATE TABLE sale_items (id INTEGER PRIMARY KEY AUTOINCREMENT, sale_id INTEGER "
               "NOT NULL, name TEXT NOT NULL DEFAULT '')");
    db.execute("INSERT INTO sale_items (sale_id, name) VALUES (1, 'x')");
    db.close();
    EXPECT_ANY_THROW(CompanyDbOpener::open(old.path(), false));
    // Reopened without the opener, which would attempt the upgrade again.
    auto reopened = SqliteDb::open(old.path());
    EXPECT_EQ(CompanyDbOpener::schemaVersion(*reopened), 36);
    EXPECT_EQ(columnsOf(*reopened, "sale_items"), QStringList({"id", "sale_id", "name"}));
    EXPECT_EQ(tablesOf(*reopened), QStringList({"products", "sale_items", "sales"}));
}

TEST(CompanyMigrations, HeldLinesOfVersionFiftyReadAsPlainLines) {
    OldFile old(50, OldFile::currentTables);
    SqliteDb& db = old.db();
    // The version 50 shape has no unit, serial, list price, discount or promotion columns. Reading
    // through the repository below shows which values the upgrade gives them.
    old.replaceTable("held_order_items", R"(CREATE TABLE held_order_items (
        id INTEGER PRIMARY KEY AUTOINCREMENT, order_id INTEGER NOT NULL, product_id INTEGER,
        variant_id INTEGER, code TEXT NOT NULL DEFAULT '', name TEXT NOT NULL DEFAULT '',
        qty REAL NOT NULL DEFAULT 0, price REAL NOT NULL DEFAULT 0,
        exempt INTEGER NOT NULL DEFAULT 0, note TEXT NOT NULL DEFAULT '',
        sent_at TEXT NOT NULL DEFAULT ''))");
    db.execute("INSERT INTO held_orders (id, name, created_at) VALUES "
               "(1, 'Mesa 4', '2026-01-01T08:00:00.000')");
    db.execute("INSERT INTO held_order_items (order_id, code, name, qty, price, sent_at) VALUES "
               "(1, 'A1', 'Café', 2, 25, '2026-01-01T08:05:00.000'), (1, 'B2', 'Pan', 3, 5, '')");
    auto upgraded = old.upgrade();

    const std::optional<HeldOrder> order = HeldOrderRepository(upgraded.get()).byId(1);
    ASSERT_TRUE(order);
    ASSERT_EQ(order->items.size(), 2);
    for (const HeldItem& item : order->items) {
        EXPECT_FALSE(item.unitId);
        // A factor of 1 means the quantity counts plain units, as it did before lines had units.
        EXPECT_DOUBLE_EQ(item.unitFactor, 1);
        EXPECT_TRUE(item.serial.isEmpty());
        EXPECT_DOUBLE_EQ(item.discount, 0);
        EXPECT_DOUBLE_EQ(item.listPrice, 0);
        EXPECT_TRUE(item.promo.isEmpty());
    }
    // 2 × 25 + 3 × 5 = 65. The file holds just this one order, so the open total is the same.
    EXPECT_DOUBLE_EQ(order->total(), 65);
    EXPECT_DOUBLE_EQ(HeldOrderRepository(upgraded.get()).openTotal(), 65);
    EXPECT_EQ(count(*upgraded, "SELECT COUNT(*) AS n FROM held_order_items WHERE sent_at != ''"), 1);
}

// Checks that SQLite's planner picks each index for a query of the kind it serves, not merely that
// the index exists.
TEST(CompanyMigrations, VersionFiftyOneGainsTheDateIndexesTheCashDeskSumsUse) {
    OldFile old(51, OldFile::currentTables);
    for (const char* index : {"idx_cash_registers_opened", "idx_purchase_payments_date",
                              "idx_returns_date", "idx_sale_payments_date",
                              "idx_cash_movements_date"})
        old.db().execute(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
    auto upgraded = old.upgrade();

    struct Case {
        const char* query;
        const char* index;
    };
    for (const Case& c : {
             Case{"SELECT SUM(amount) FROM sale_payments WHERE method = 'Efectivo' AND date >= ?",
                  "idx_sale_payments_date"},
             Case{"SELECT SUM(amount) FROM cash_movements WHERE type = 'expense' AND date >= ?",
                  "idx_cash_movements_date"},
             Case{"SELECT SUM(amount) FROM purchase_payments WHERE date >= ?",
                  "idx_purchase_payments_date"},
             Case{"SELECT SUM(total) FROM returns WHERE date >= ?", "idx_returns_date"},
             Case{"SELECT * FROM cash_registers WHERE opened_at >= ? AND opened_at <= ?",
                  "idx_cash_registers_opened"},
         }) {
        QString plan;
        // Binds one date per question mark, two for the cash_registers query, and joins the detail
        // of all plan rows before searching it.
        for (const Row& row : upgraded->rawQuery(
                 QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(c.query),
                 QVariantList(QString(c.query).count(u'?'), QStringLiteral("2026-01-01"))))
            plan += row.toText("detail");
        EXPECT_TRUE(plan.contains(QLatin1String(c.index))) << c.query << ": " << plan.toStdString();
    }
}

TEST(CompanyMigrations, VersionFiftyTwoSalesGainTheKeyOfANewFile) {
    OldFile old(52, OldFile::currentTables);
    // The index goes first, because SQLite refuses to drop a column that an index uses.
    old.db().execute("DROP INDEX idx_sales_key");
    old.db().execute("ALTER TABLE sales DROP COLUMN sale_key");
    old.db().execute(
        "INSERT INTO sales (reference, date, total) VALUES "
        "('V-1', '2026-01-01T08:00:00.000', 30), ('V-2', '2026-01-01T09:00:00.000', 5)");
    auto upgraded = old.upgrade();

    TempDataDir fresh;
    auto current = CompanyDbOpener::open(fresh.filePath("new.db"), false);
    QStringList have = columnsOf(*upgraded, "sales");
    QStringList want = columnsOf(*current, "sales");
    // Sorted so that the position of a column added by the upgrade does not matter.
    have.sort();
    want.sort();
    EXPECT_EQ(have, want);
    const QString indexSql = "SELECT sql FROM sqlite_master WHERE name = 'idx_sales_key'";
    EXPECT_EQ(upgraded->rawQuery(indexSql).value(0).toText("sql"),
              current->rawQuery(indexSql).value(0).toText("sql"));
    // NULLs count as distinct in a unique index, so both older sales can go without a key, while
    // the repeated 'k1' below is refused.
    EXPECT_EQ(count(*upgraded, "SELECT COUNT(*) AS n FROM sales WHERE sale_key IS NULL"), 2)
        << "older sales keep no key";
    upgraded->execute("UPDATE sales SET sale_key = 'k1' WHERE reference = 'V-1'");
    EXPECT_ANY_THROW(upgraded->execute("UPDATE sales SET sale_key = 'k1' WHERE reference = 'V-2'"));
}

// A file of the version before the kept last sales: its sales, voided ones
// among them, give the figures the triggers would have kept.
TEST(CompanyMigrations, VersionFiftyFourFilesGetTheLastSalesOfTheirLines) {
    OldFile old(54, OldFile::currentTables);
    for (const char* table : {"last_sales_by_code", "last_kept_sales_by_product"})
        old.db().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    // Dropping the two tables leaves triggers that belong to other tables. One that writes to a
    // dropped table would make the inserts below fail.
    for (const Row& trigger : old.db().rawQuery(
             "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'last_sales_%'"))
        old.db().execute(QStringLiteral("DROP TRIGGER ") + trigger.toText("name"));
    old.db().execute(
        "INSERT INTO sales (id, reference, date, voided_at) VALUES "
        "(1, 'V-1', '2026-01-01T08:00:00.000', ''), (2, 'V-2', '2026-02-01T08:00:00.000', ''), "
        "(3, 'V-3', '2026-03-01T08:00:00.000', '2026-03-01T09:00:00.000')");
    // Product 7 is in sales 1 and 2, product 8 in 1 and in the voided 3, product 9 in 3 alone, and
    // LIBRE has no product.
    old.db().execute(
        "INSERT INTO sale_items (sale_id, product_id, code, name, qty, price, total) VALUES "
        "(1, 7, 'A', 'A', 1, 1, 1), (2, 7, 'A', 'A', 1, 1, 1), (1, 8, 'B', 'B', 1, 1, 1), "
        "(3, 8, 'B', 'B', 1, 1, 1), (3, 9, 'C', 'C', 1, 1, 1), (1, NULL, 'LIBRE', 'Libre', 1, 1, "
        "1)");
    auto upgraded = old.upgrade();

    QStringList codes;
    for (const Row& row :
         upgraded->rawQuery("SELECT code, sale_id, date FROM last_sales_by_code ORDER BY code"))
        codes << row.toText("code") + u' ' + row.toText("sale_id") + u' ' + row.toText("date");
    EXPECT_EQ(codes,
              QStringList({"A 2 2026-02-01T08:00:00.000", "B 3 2026-03-01T08:00:00.000",
                           "C 3 2026-03-01T08:00:00.000", "LIBRE 1 2026-01-01T08:00:00.000"}))
        << "a voided sale is a code's last sale too";
    QStringList products;
    for (const Row& row : upgraded->rawQuery(
             "SELECT product_id, date FROM last_kept_sales_by_product ORDER BY product_id"))
        products << row.toText("product_id") + u' ' + row.toText("date");
    // Product 8 falls back to sale 1 because sale 3 is voided, and product 9 gets no row because
    // its single sale is voided.
    EXPECT_EQ(products, QStringList({"7 2026-02-01T08:00:00.000", "8 2026-01-01T08:00:00.000"}))
        << "voided sales are left out, and so are lines of no product";

    // Voiding sale 2 must move product 7 back to sale 1, which needs the triggers to be in place
    // again after the upgrade.
    upgraded->execute("UPDATE sales SET voided_at = '2026-04-01T08:00:00.000' WHERE id = 2");
    EXPECT_EQ(upgraded->rawQuery("SELECT date FROM last_kept_sales_by_product WHERE product_id = 7")
                  .value(0)
                  .toText("date"),
              "2026-01-01T08:00:00.000")
        << "the upgraded file keeps them from then on";
}
