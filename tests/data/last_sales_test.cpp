/*
 * Sells three goods on set days, then checks that the kept last-sale figures hold just what a
 * query over the sale lines gives. The fixture's constructor makes the goods and three sales.
 * Tests change them through the repositories or by plain SQL, compare kept rows with lines again,
 * and then read the catalogue and the dead stock. One clock is shared by all these steps, and a
 * sale takes its date from it, so it has to stand at kNow again before a report is read.
 */
#include "sales_fixture.h"

#include "core/date_time_text.h"
#include "data/reports/report_repository.h"
#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"
#include "data/stock/restock_repository.h"
#include "db/app_exec.h"

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"

#include <QTime>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// All dates here are counted from this moment, so "70 days ago" means the same whenever the tests
// run.
const QDateTime kNow(QDate(2026, 6, 30), QTime(10, 0));

// What each kept figure must be, read from the lines themselves.
const char* const kCodesFromLines =
    "SELECT m.code AS code, m.sale_id AS sale_id, (SELECT s.date FROM sales s WHERE s.id = "
    "m.sale_id) AS date FROM (SELECT code, MAX(sale_id) AS sale_id FROM sale_items GROUP BY "
    "code) m ORDER BY code";
// By code the highest sale id wins, voided or not, and a line whose sale is gone gives a null
// date. Rows are compared as whole lists, so this query must name the same columns in the same
// order as the one above.
const char* const kCodesKept = "SELECT code, sale_id, date FROM last_sales_by_code ORDER BY code";
// By product the latest date wins. Voided sales and lines without a product are left out, and the
// join drops lines whose sale was deleted.
const char* const kProductsFromLines =
    "SELECT si.product_id AS product_id, MAX(s.date) AS date FROM sale_items si JOIN sales s ON "
    "s.id = si.sale_id WHERE s.voided_at = '' AND si.product_id IS NOT NULL GROUP BY "
    "si.product_id ORDER BY si.product_id";
const char* const kProductsKept =
    "SELECT product_id, date FROM last_kept_sales_by_product ORDER BY product_id";

// Three goods: AZUCAR sold 100 and 70 days ago, BOTAS 100 days ago, CAFE 5
// days ago; every step checks the kept figures against the lines and what
// the catalogue and the dead stock then tell.
class LastSales : public OnBothExecutors {
protected:
    // Sales are made from the oldest to the newest, so ids rise with the dates. AZUCAR's highest
    // sale id is therefore the second sale's, 70 days ago.
    LastSales() {
        azucar = f.addProduct("AZUCAR", 10);
        botas = f.addProduct("BOTAS", 10);
        cafe = f.addProduct("CAFE", 10);
        first = sell(kNow.addDays(-100), {line(azucar, "AZUCAR"), line(botas, "BOTAS")});
        second = sell(kNow.addDays(-70), {line(azucar, "AZUCAR")});
        third = sell(kNow.addDays(-5), {line(cafe, "CAFE")});
        clock.set(kNow);
    }

    // One unit at 10. The product id is set because the figure by product groups on it and skips
    // lines where it is null.
    static SaleItem line(qint64 productId, const QString& code) {
        SaleItem item = SalesFixture::line(code, 1, 10);
        item.productId = productId;
        return item;
    }

    // Leaves the clock at the moment of the sale; the caller sets it back.
    Sale sell(const QDateTime& at, const QList<SaleItem>& lines) {
        clock.set(at);
        return SaleRepository().create(std::nullopt, lines);
    }

    // Voids at the given moment and, unlike sell, puts the clock back to kNow itself.
    void voidAt(const Sale& sale, const QDateTime& at) {
        clock.set(at);
        SaleRepository().voidSale("Cobro equivocado", *sale.id, 1, "Ana");
        clock.set(kNow);
    }

    // Whole lists are compared, so a missing or left-over row fails just as a wrong date does.
    void expectKeptAsTheLinesGive() {
        EXPECT_EQ(f.db().rawQuery(kCodesKept), f.db().rawQuery(kCodesFromLines));
        EXPECT_EQ(f.db().rawQuery(kProductsKept), f.db().rawQuery(kProductsFromLines));
    }

    // An empty result can mean a good without a last sale, so a code that is not listed also adds
    // a failure to tell the two apart.
    std::optional<QDateTime> catalogued(const QString& code) {
        for (const CatalogRow& row : ReportRepository().catalog())
            if (row.code == code)
                return row.lastSale;
        ADD_FAILURE() << code.toStdString() << " not in the catalogue";
        return std::nullopt;
    }

    // The dead stock's codes, in the order of their codes, with the last
    // sale it tells for each.
    QList<std::pair<QString, std::optional<QDateTime>>> dead() {
        QList<std::pair<QString, std::optional<QDateTime>>> list;
        for (const IdleStock& row : RestockRepository().deadStock())
            list << std::pair{row.code, row.lastSale};
        // Sorted here so that the comparison does not hang on the order the repository lists its
        // rows in.
        std::sort(list.begin(), list.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return list;
    }

    SalesFixture f{0};
    FixedClock clock{kNow};
    qint64 azucar = 0;
    qint64 botas = 0;
    qint64 cafe = 0;
    Sale first;
    Sale second;
    Sale third;
};

using Dead = QList<std::pair<QString, std::optional<QDateTime>>>;

}  // namespace

INSTANTIATE_ON_BOTH_EXECUTORS(LastSales);

TEST_P(LastSales, ASaleRaisesTheFiguresOfItsCodesAndProductsOnly) {
    expectKeptAsTheLinesGive();
    EXPECT_EQ(catalogued("AZUCAR"), kNow.addDays(-70));
    EXPECT_EQ(catalogued("BOTAS"), kNow.addDays(-100));
    // CAFE, sold 5 days ago, is not dead stock, while 70 days without a sale is enough to be in
    // it.
    EXPECT_EQ(dead(), (Dead{{"AZUCAR", kNow.addDays(-70)}, {"BOTAS", kNow.addDays(-100)}}));

    // AZUCAR goes from 70 days to 1 and must leave the dead stock; BOTAS has no line in this sale
    // and must keep its date.
    sell(kNow.addDays(-1), {line(azucar, "AZUCAR")});
    clock.set(kNow);
    expectKeptAsTheLinesGive();
    EXPECT_EQ(catalogued("AZUCAR"), kNow.addDays(-1));
    EXPECT_EQ(catalogued("BOTAS"), kNow.addDays(-100));
    EXPECT_EQ(dead(), (Dead{{"BOTAS", kNow.addDays(-100)}}));
}

// The catalogue still dates the goods by a voided sale (they did leave the
// counter); the dead stock goes back to the sale before it.
TEST_P(LastSales, AVoidTakesItsSaleOutOfTheDeadStockOnly) {
    const Sale latest = sell(kNow.addDays(-1), {line(azucar, "AZUCAR"), line(cafe, "CAFE")});
    voidAt(latest, kNow.addSecs(-60));
    expectKeptAsTheLinesGive();
    EXPECT_EQ(catalogued("AZUCAR"), kNow.addDays(-1));
    // CAFE also falls back, to its sale of 5 days ago, which is still too recent to be listed.
    EXPECT_EQ(dead(), (Dead{{"AZUCAR", kNow.addDays(-70)}, {"BOTAS", kNow.addDays(-100)}}));

    // With the sales of 1 and 70 days ago both voided, only the first still counts for AZUCAR, so
    // its date drops to 100 days ago.
    voidAt(second, kNow.addSecs(-30));
    expectKeptAsTheLinesGive();
    EXPECT_EQ(catalogued("AZUCAR"), kNow.addDays(-1));
    EXPECT_EQ(dead(), (Dead{{"AZUCAR", kNow.addDays(-100)}, {"BOTAS", kNow.addDays(-100)}}));
    EXPECT_EQ(catalogued("CAFE"), kNow.addDays(-1));
}

TEST_P(LastSales, AReturnLeavesTheFiguresAsTheyWere) {
    const Sale latest = sell(kNow.addDays(-1), {line(azucar, "AZUCAR")});
    clock.set(kNow);
    // The rows are read before the return, so that the check is against what stood then and not
    // only against the lines.
    const Rows codesBefore = f.db().rawQuery(kCodesKept);
    const Rows productsBefore = f.db().rawQuery(kProductsKept);
    ReturnRepository().create({SalesFixture::returned("AZUCAR", 1, 10)}, "dañado", "Efectivo",
                              *latest.id, latest.reference, 1, "Ana");
    EXPECT_EQ(f.db().rawQuery(kCodesKept), codesBefore);
    EXPECT_EQ(f.db().rawQuery(kProductsKept), productsBefore);
    expectKeptAsTheLinesGive();
    EXPECT_EQ(catalogued("AZUCAR"), kNow.addDays(-1));
    EXPECT_EQ(dead(), (Dead{{"BOTAS", kNow.addDays(-100)}}));
}

// As the demo data lays its sales over past days, and as a wipe deletes
// lines and then sales.
TEST_P(LastSales, AMovedDateAndDeletedSalesAreReadAgain) {
    // Plain SQL with no repository call: the kept figures have to follow the changed row itself.
    // CAFE goes from 5 days to 80 and so joins the dead stock.
    f.db().execute("UPDATE sales SET date = ? WHERE id = ?",
                   QVariantList{DateTimeText::isoLocal(kNow.addDays(-80)), *third.id});
    expectKeptAsTheLinesGive();
    EXPECT_EQ(catalogued("CAFE"), kNow.addDays(-80));
    EXPECT_EQ(dead(), (Dead{{"AZUCAR", kNow.addDays(-70)},
                            {"BOTAS", kNow.addDays(-100)},
                            {"CAFE", kNow.addDays(-80)}}));

    f.db().execute("DELETE FROM sale_items WHERE sale_id = ?", QVariantList{*second.id});
    f.db().execute("DELETE FROM sales WHERE id = ?", QVariantList{*second.id});
    expectKeptAsTheLinesGive();
    // With the 70-day sale and its line gone, the highest sale id left for AZUCAR is the first
    // sale's.
    EXPECT_EQ(catalogued("AZUCAR"), kNow.addDays(-100));

    // Only the sale goes and its lines stay. The row by code remains with a null date, while by
    // product the join finds nothing.
    f.db().execute("DELETE FROM sales WHERE id = ?", QVariantList{*first.id});
    expectKeptAsTheLinesGive();
    EXPECT_EQ(catalogued("BOTAS"), std::nullopt) << "its line names a sale no longer there";
    f.db().execute("DELETE FROM sale_items");
    f.db().execute("DELETE FROM sales");
    expectKeptAsTheLinesGive();
    EXPECT_EQ(f.countOf("last_sales_by_code"), 0);
    EXPECT_EQ(f.countOf("last_kept_sales_by_product"), 0);
    // Goods without any sale are still dead stock, listed with no date.
    EXPECT_EQ(dead(),
              (Dead{{"AZUCAR", std::nullopt}, {"BOTAS", std::nullopt}, {"CAFE", std::nullopt}}));
}

// Unsold from a last sale at the bound or before; never sold counted apart.
TEST_P(LastSales, TheCatalogueCountsItsUnsoldAndNeverSoldGoodsWhole) {
    // BOTAS at 100 days falls before this bound, AZUCAR at 70 days after it. The two goods sold
    // below sit on the bound and one second past it.
    const QDateTime bound = kNow.addSecs(-91 * 86400);
    const qint64 atBound = f.addProduct("EN_EL_LIMITE", 1);
    const qint64 justAfter = f.addProduct("UN_SEGUNDO_DESPUES", 1);
    f.addProduct("NUNCA", 1);
    f.addProduct("SERVICIO", 0, Product::kTypeService);
    sell(bound, {line(atBound, "EN_EL_LIMITE")});
    sell(bound.addSecs(1), {line(justAfter, "UN_SEGUNDO_DESPUES")});
    clock.set(kNow);
    const CatalogSummary summary = ReportRepository().catalogSummary(bound);
    // Three goods from the fixture and the four added here; the service counts too.
    EXPECT_EQ(summary.products, 7);
    EXPECT_EQ(summary.neverSold, 2) << "NUNCA and SERVICIO";
    EXPECT_EQ(summary.unsold, 2) << "BOTAS, 100 days ago, and EN_EL_LIMITE";
    // The limit cuts the list to two rows, while the summary counted all seven goods.
    const QList<CatalogRow> firstTwo = ReportRepository().catalog(2);
    ASSERT_EQ(firstTwo.size(), 2);
    EXPECT_EQ(firstTwo[0].code, "AZUCAR");
    EXPECT_EQ(firstTwo[1].code, "BOTAS");
}
