/*
 * Checks what ResetService::empezarDeCero wipes and what it leaves, by counting rows in a
 * temporary company database after the call. Most tests first run addMovements, which moves stock,
 * points, sales, fiscal numbering and the meta counters away from their starting values, so a zero
 * found later is the work of the wipe. The three flags widen it to products, customers and fiscal
 * numbering, the last being the third. An error midway must leave the data as it was.
 */
#include "data/company/reset_service.h"

#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "db/db_error.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

qint64 count(AppDb& db, const QString& sql) { return db.rawQuery(sql).first().toInt("n"); }

// Needs a company that already holds products and fiscal ranges, since the updates change nothing
// on empty tables. The ranges move to range_from + 5 so that a restarted range can be told from an
// untouched one.
void addMovements(AppDb& db) {
    db.execute("UPDATE products SET stock = 12");
    db.execute("UPDATE customers SET points = 40");
    db.insert("customers", {{"name", "Juan"}, {"points", qint64(7)}});
    db.insert("sales", {{"reference", "V-1"}, {"date", "2026-12-01T10:00:00.000"}});
    db.insert("dining_tables", {{"name", "Mesa 1"}});
    db.execute("UPDATE fiscal_ranges SET next_number = range_from + 5");
    LocalDb::instance().setMeta("sale_seq", "41");
    LocalDb::instance().setMeta("payroll_seq", "3");
    LocalDb::instance().setMeta("demo_seeded", "tienda");
}

}  // namespace

TEST(ResetService, MovementsGoSetUpStays) {
    TempCompany company(true);
    AppDb& db = company.db();
    addMovements(db);
    // With no flag set the 12 products and both customers stay as rows, but their stock of 12 and
    // points of 40 and 7 drop to zero.
    const ResetResultado result = ResetService::empezarDeCero({});
    EXPECT_EQ(result.ventas, 1);
    EXPECT_EQ(result.productos, 0);
    EXPECT_EQ(result.clientes, 0);

    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM sales"), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM dining_tables"), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM products"), 12);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM products WHERE stock <> 0"), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM customers WHERE points <> 0"), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM customers"), 2);
    // Zero matches means that no range was restarted: numbering already in use goes on unless the
    // third flag asks otherwise.
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM fiscal_ranges WHERE next_number = range_from"), 0);
    EXPECT_EQ(LocalDb::instance().getMeta("sale_seq"), "0");
    // The payroll counter is not a sales movement, so it keeps its 3 while sale_seq returns to 0.
    EXPECT_EQ(LocalDb::instance().getMeta("payroll_seq"), "3");
    EXPECT_EQ(LocalDb::instance().getMeta("demo_seeded"), "");
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM users"), 1);
}

TEST(ResetService, EverythingChosenKeepsDefaultCustomerAndLookups) {
    TempCompany company(true);
    AppDb& db = company.db();
    addMovements(db);
    const qint64 units = count(db, "SELECT COUNT(*) AS n FROM units");
    const ResetResultado result = ResetService::empezarDeCero({true, true, true});
    EXPECT_EQ(result.productos, 12);
    EXPECT_EQ(result.clientes, 1) << "the default customer is not counted";
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM customers WHERE is_default = 1"), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM customers"), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM products"), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM categories"), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM units"), units);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM fiscal_ranges WHERE next_number <> range_from"), 0);

    // A second wipe finds nothing to remove. The default customer is still there but stays out of
    // the count, so the sum is 0.
    const ResetResultado again = ResetService::empezarDeCero({true, true, true});
    EXPECT_EQ(again.ventas + again.compras + again.productos + again.clientes, 0);
}

TEST(ResetService, MissingTablesOfAnOlderFileDoNotStopTheWipe) {
    TempCompany company;
    AppDb& db = company.db();
    // A dropped table imitates a company file that lacks it; the wipe has to pass over it and
    // still empty sales.
    db.execute("DROP TABLE serials");
    db.insert("sales", {{"reference", "V-1"}, {"date", "2026-12-01T10:00:00.000"}});
    EXPECT_NO_THROW(ResetService::empezarDeCero({}));
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM sales"), 0);
}

TEST(ResetService, AFailureOtherThanAMissingTableUndoesTheWholeWipe) {
    TempCompany company(true);
    AppDb& db = company.db();
    addMovements(db);
    // A row trigger fires per deleted row, so this needs the sale from addMovements to raise its
    // error. The error is not about a missing table, so it must reach the caller as DbError.
    db.execute(
        "CREATE TRIGGER keep_sales BEFORE DELETE ON sales BEGIN SELECT RAISE(ABORT, 'bloqueado'); "
        "END");
    EXPECT_THROW(ResetService::empezarDeCero({true, true, true}), DbError);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM sales"), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM dining_tables"), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM products"), 12);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM customers"), 2);
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM fiscal_ranges WHERE next_number = range_from"), 0);
    // The meta counters belong to the same undo as the tables: a sale_seq of 0 beside a surviving
    // sale would let references repeat.
    EXPECT_EQ(LocalDb::instance().getMeta("sale_seq"), "41");
    EXPECT_EQ(LocalDb::instance().getMeta("demo_seeded"), "tienda");
}

TEST(ResetService, RestartedNumberingKeepsTheBusinessMirrorInStep) {
    TempCompany company(true);
    AppDb& db = company.db();
    // The next invoice number is held in two places, fiscal_ranges.next_number and
    // business.cai_next. Both start at 140 here and must both land on 100, the start of the range.
    db.execute("UPDATE fiscal_ranges SET range_from = 100, next_number = 140 WHERE kind = 'invoice'");
    db.execute("UPDATE business SET cai_next = 140");
    ResetService::empezarDeCero({false, false, true});
    EXPECT_EQ(count(db, "SELECT cai_next AS n FROM business"), 100);
    EXPECT_EQ(count(db, "SELECT next_number AS n FROM fiscal_ranges WHERE kind = 'invoice'"), 100);
}
