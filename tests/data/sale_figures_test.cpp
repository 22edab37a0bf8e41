#include "sales_fixture.h"

#include "data/sales/sale_breakdown.h"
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

// Each figure of a recorded sale comes from its lines to the cent, and the
// breakdown every document prints from it adds up to the total.
TEST(SaleFigures, ASaleIsWorkedOutFromItsLinesToTheCent) {
    struct Case {
        const char* label;
        QList<SaleItem> lines;
        double discount, tip;
        bool tipTaxed;
        double total, tax, exempt, taxed;
    };
    const Case cases[] = {
        {"exempt and taxed lines with a sale discount",
         {SalesFixture::line("E", 1, 10, true), SalesFixture::line("T", 1, 30)}, 0.10, 0, false,
         39.90, 3.90, 9.98, 26.02},
        {"weighed lines are charged as printed",
         {SalesFixture::line("K", 4.732, 97.82), SalesFixture::line("K", 0.981, 97.82)}, 0, 0,
         false, 558.84, 72.89, 0, 485.95},
        {"a taxed item whose ISV rounds to nothing keeps its taxed amount",
         {SalesFixture::line("T", 1, 0.03)}, 0, 0, false, 0.03, 0, 0, 0.03},
        {"an untaxed tip stays outside the ISV",
         {SalesFixture::line("T", 1, 115)}, 0, 10, false, 125, 15, 0, 100},
        {"a taxed tip brings its own ISV",
         {SalesFixture::line("T", 1, 115)}, 0, 10, true, 125, 16.30, 0, 108.70},
        {"only exempt lines", {SalesFixture::line("E", 3, 3.33, true)}, 1, 0, false, 8.99, 0, 8.99,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SalesFixture f;
        f.addProduct("E", 100);
        f.addProduct("T", 100);
        f.addProduct("K", 100);
        f.setBusiness("tip_taxed", c.tipTaxed ? 1 : 0);
        SaleOptions options;
        options.discount = c.discount;
        options.tip = c.tip;
        const Sale sale = SaleRepository().create(std::nullopt, c.lines, options);
        EXPECT_DOUBLE_EQ(sale.total, c.total);
        EXPECT_DOUBLE_EQ(sale.tax, c.tax);
        const SaleBreakdown figures = SaleBreakdown::of(sale, SaleRepository().itemsOf(*sale.id));
        EXPECT_DOUBLE_EQ(figures.exempt, c.exempt);
        EXPECT_DOUBLE_EQ(figures.taxed, c.taxed);
        EXPECT_DOUBLE_EQ(figures.isv, c.tax);
        EXPECT_EQ(qRound64(figures.exempt * 100) + qRound64(figures.taxed * 100) +
                      qRound64(figures.isv * 100) + qRound64(figures.untaxedTip * 100),
                  qRound64(sale.total * 100));
        double lineTaxes = 0;
        for (const Row& row :
             f.db().rawQuery("SELECT tax FROM sale_items WHERE sale_id = ?", {*sale.id}))
            lineTaxes += row.toDouble("tax");
        EXPECT_NEAR(lineTaxes, sale.tax - (c.tipTaxed ? 1.30 : 0), 1e-9)
            << "the lines carry the sale's ISV";
    }
}

// A sale stored before its figures came from rounded lines keeps its tax and
// total, and still prints a breakdown that adds up to that total.
TEST(SaleFigures, AnOlderSaleKeepsItsFiguresAndItsBreakdownAddsUp) {
    Sale sale;
    sale.total = 39.90;
    sale.tax = 3.91;
    sale.subtotal = 35.99;
    const SaleBreakdown figures = SaleBreakdown::of(
        sale, {SalesFixture::line("E", 1, 10, true), SalesFixture::line("T", 1, 30)});
    EXPECT_DOUBLE_EQ(figures.total, 39.90);
    EXPECT_DOUBLE_EQ(figures.isv, 3.91);
    EXPECT_DOUBLE_EQ(figures.exempt, 9.98);
    EXPECT_DOUBLE_EQ(figures.taxed, 26.01);
}
