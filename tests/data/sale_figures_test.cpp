#include "sales_fixture.h"

#include "data/sales/sale_repository.h"
#include "db/app_exec.h"

#include <gtest/gtest.h>

#include <random>

// Weighed goods (three-decimal kilos at prices with cents) are where rounded
// figures drift apart: every stored sale must still read subtotal + ISV =
// total to the cent.
TEST(SaleFigures, WeighedGoodsSalesAddUpToTheCent) {
    SalesFixture f;
    f.addProduct("KG", 0);
    // Twenty thousand activity entries, each committed on its own: this test
    // needs no protection against a power cut.
    f.db().execute("PRAGMA synchronous = OFF");
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> grams(1, 25'000);
    std::uniform_int_distribution<int> cents(100, 50'000);
    f.db().transaction([&](AppExec& exec) {
        for (int i = 0; i < 20'000; ++i) {
            const SaleItem line =
                SalesFixture::line("KG", grams(random) / 1000.0, cents(random) / 100.0);
            SaleRepository(&exec).create(std::nullopt, {line});
        }
    });
    const Rows off = f.db().rawQuery(
        "SELECT COUNT(*) AS c FROM sales "
        "WHERE CAST(ROUND((subtotal + tax) * 100) AS INTEGER) <> CAST(ROUND(total * 100) AS "
        "INTEGER)");
    EXPECT_EQ(off.first().toInt("c"), 0);
    EXPECT_EQ(f.countOf("sales"), 20'000);
}

TEST(SaleFigures, TheWeighedSaleThatDidNotAddUp) {
    SalesFixture f;
    f.addProduct("KG", 0);
    const Sale sale = SaleRepository().create(std::nullopt, {SalesFixture::line("KG", 3.9, 64.47)});
    EXPECT_DOUBLE_EQ(sale.total, 251.43);
    EXPECT_DOUBLE_EQ(sale.tax, 32.80);
    EXPECT_DOUBLE_EQ(sale.subtotal, 218.63);
}

TEST(SaleFigures, AFiveMillionSaleIsStoredAndPaidAsFiveMillion) {
    SalesFixture f;
    f.addProduct("LOTE", 1);
    const Sale sale =
        SaleRepository().create(std::nullopt, {SalesFixture::line("LOTE", 1, 5'000'000)});
    const Row stored =
        f.db().rawQuery("SELECT total, paid FROM sales WHERE id = ?", {*sale.id}).first();
    EXPECT_EQ(stored.toDouble("total"), 5'000'000);
    EXPECT_EQ(stored.toDouble("paid"), 5'000'000);
    EXPECT_EQ(sale.status, Sale::kPaid);
}

// A sale saved inside a caller's transaction writes its activity entry once
// that transaction commits, and none when it rolls back.
TEST(SaleFigures, TheActivityOfASaleInACallersTransactionFollowsItsCommit) {
    SalesFixture f;
    f.addProduct("A", 10);
    const Sale sale = f.db().transaction([](AppExec& exec) {
        return SaleRepository(&exec).create(std::nullopt, {SalesFixture::line("A", 1, 40)});
    });
    EXPECT_EQ(f.lastActivity(), "Cobró una venta de 40.00");
    EXPECT_EQ(f.db()
                  .rawQuery("SELECT reference FROM activity_log ORDER BY id DESC LIMIT 1")
                  .first()
                  .toText("reference"),
              sale.reference);
    EXPECT_THROW(f.db().transaction([](AppExec& exec) {
        SaleRepository(&exec).create(std::nullopt, {SalesFixture::line("A", 1, 55)});
        throw std::runtime_error("the caller gives up");
    }),
                 std::runtime_error);
    EXPECT_EQ(f.countOf("activity_log"), 1);
    EXPECT_EQ(f.countOf("sales"), 1);
}
