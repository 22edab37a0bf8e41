/*
 * Checks the commission settlement of sellers over a month: which sales and returns count, on what
 * base the percentage is applied and in what order sellers come. Tests write sellers, sales and
 * returns straight into the tables through SellerSales, then call liquidation from kFrom to kTo
 * and compare the rows. Only sellers with a percentage get a row, so tests that read a single row
 * through only() depend on no other user having one. The tests run on both executors.
 */
#include "data/finance/commission_repository.h"

#include "core/date_time_text.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "support/on_both_executors.h"
#include "support/recording_exec.h"
#include "support/seller_sales.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

const QDate kFirst(2026, 10, 1);
const QDate kLast(2026, 10, 31);
const QDateTime kFrom = kFirst.startOfDay();
// The range includes its end, so it stops at the last millisecond of the month.
const QDateTime kTo(kLast, QTime(23, 59, 59, 999));
const QDateTime kMidMonth(QDate(2026, 10, 15), QTime(10, 0));
// Before the range: a sale made here doesn't count as a sale, but a return taken within the month
// against it does.
const QDateTime kLastMonth(QDate(2026, 9, 20), QTime(10, 0));

using Line = SoldLine;

// Sellers, their sales and the returns against them, written straight into
// the company's tables.
class CommissionRepositoryTest : public OnBothExecutors, protected SellerSales {
protected:
    AppDb& db() { return LocalDb::instance().database(); }

    using SellerSales::sell;
    // Adds a default date and voided flag. The using line above keeps the inherited overloads
    // visible, which this one would otherwise hide; the range test needs them to pass dates as
    // text.
    qint64 sell(qint64 userId, const QList<Line>& lines, const QDateTime& when = kMidMonth,
                bool voided = false) {
        return SellerSales::sell(userId, lines, when, voided);
    }
    void giveBack(qint64 saleId, const Line& line, const QDateTime& when = kMidMonth) {
        SellerSales::giveBack(saleId, line, when);
    }

    CommissionRow only() {
        const QList<CommissionRow> rows = CommissionRepository().liquidation(kFrom, kTo);
        // This check doesn't stop the test, and value(0) gives a default row when the list is
        // empty, so a failure is reported instead of crashing.
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    }

    TempCompany company_;
};

INSTANTIATE_ON_BOTH_EXECUTORS(CommissionRepositoryTest);

TEST_P(CommissionRepositoryTest, WithoutPercentagesNothingIsSettledAndNoSaleIsRead) {
    // Clears the percentage of users the company already has, so that nobody is due a commission
    // even though a sale exists.
    db().execute("UPDATE users SET commission_percent = 0");
    sell(db().insert("users", {{"name", "Sin"}, {"username", "sin"}, {"pin", "x"}}), {{100}});
    RecordingExec recording(db());
    EXPECT_TRUE(CommissionRepository(&recording).liquidation(kFrom, kTo).isEmpty());
    // The single read looks for sellers with a percentage; finding none, the settlement must end
    // before querying sales.
    ASSERT_EQ(recording.reads.size(), 1);
    EXPECT_FALSE(recording.reads.first().sql.contains("sales"));
}

TEST_P(CommissionRepositoryTest, ASellerWithoutSalesGetsARowOfZeros) {
    const qint64 id = seller("Ana", 5);
    const CommissionRow row = only();
    EXPECT_EQ(row.userId, id);
    EXPECT_EQ(row.name, "Ana");
    EXPECT_DOUBLE_EQ(row.percent, 5);
    EXPECT_EQ(row.base, "sales");
    EXPECT_EQ(row.sales, 0);
    // The row exists because of the percentage alone; having no sales must give zeros, not leave
    // the seller out.
    EXPECT_EQ(row.netSales, 0);
    EXPECT_EQ(row.profit, 0);
    EXPECT_EQ(row.commission, 0);
}

TEST_P(CommissionRepositoryTest, SalesCountWithoutTheirTax) {
    const qint64 ana = seller("Ana", 2.5);
    // 1150 less its tax of 150 is 1000, and 2.5% of that is 25. The sale of zero still counts as
    // one of the 2 sales, while the voided 500 counts nowhere.
    sell(ana, {{1150, 150}});
    sell(ana, {{0, 0}, {0, 0}});
    sell(ana, {{500, 0}}, kMidMonth, true);
    sell(seller("Beto", 1), {{9999}});
    const QList<CommissionRow> rows = CommissionRepository().liquidation(kFrom, kTo);
    ASSERT_EQ(rows.size(), 2);
    // Looked up by name because the order depends on the commission: Beto's 1% of 9999 puts him
    // ahead of Ana.
    const CommissionRow& row = rows[0].name == "Ana" ? rows[0] : rows[1];
    EXPECT_EQ(row.sales, 2);
    EXPECT_DOUBLE_EQ(row.netSales, 1000);
    EXPECT_DOUBLE_EQ(row.commission, 25.00);
}

TEST_P(CommissionRepositoryTest, ReturnsCountWhenTakenAgainstTheSellersLiveSales) {
    const qint64 ana = seller("Ana", 10);
    const qint64 earlier = sell(ana, {{300}}, kLastMonth);
    const qint64 voided = sell(ana, {{200}}, kMidMonth, true);
    const qint64 returnedLater = sell(ana, {{100}}, kMidMonth);
    sell(ana, {{1000}});
    // Only this return is subtracted, although its sale was last month. The second belongs to a
    // voided sale and the third comes an hour after the range, so net sales are 1100 - 120 = 980
    // and the commission is 98.
    giveBack(earlier, {120});
    giveBack(voided, {200});
    giveBack(returnedLater, {100}, kTo.addSecs(3600));
    const CommissionRow row = only();
    EXPECT_EQ(row.sales, 2);
    EXPECT_DOUBLE_EQ(row.netSales, 1100 - 120);
    EXPECT_DOUBLE_EQ(row.commission, 98);
}

TEST_P(CommissionRepositoryTest, ProfitCostsWhatWentOutInBaseUnitsAtPresentCost) {
    const qint64 ana = seller("Ana", 10, "profit");
    const qint64 box = product(2);
    // Cost is quantity times units per pack times product cost: 1 x 12 x 2 = 24 and 2 x 1 x 2 = 4,
    // while the line of 30 has no product and costs nothing. The return takes 24 back, so profit
    // is 140 - 4 = 136 and 10% is 13.6.
    const qint64 sale = sell(ana, {{100, 0, 1, 12, box}, {50, 0, 2, 1, box}, {30}});
    giveBack(sale, {40, 0, 1, 12, box});
    const CommissionRow row = only();
    EXPECT_DOUBLE_EQ(row.netSales, 180 - 40);
    EXPECT_DOUBLE_EQ(row.profit, 140 - (24 + 4 - 24));
    EXPECT_DOUBLE_EQ(row.commission, 13.6);
}

TEST_P(CommissionRepositoryTest, ABaseBelowZeroEarnsNothing) {
    const struct Case {
        const char* base;
        double sold, cost, refunded;
    } cases[] = {
        {"sales", 100, 0, 300},
        {"profit", 100, 150, 0},
        {"otra cosa", 100, 1000, 200},
    };
    for (const Case& c : cases) {
        // Sellers from earlier rounds stay in the table, so their percentage is cleared to leave
        // only() a single row.
        db().execute("UPDATE users SET commission_percent = 0");
        const qint64 id = seller(QString::fromLatin1(c.base), 10, c.base);
        // Last month's sale gives the return something to be taken against without adding to this
        // month's sales.
        const qint64 earlier = sell(id, {{c.refunded, 0, 1, 1, product(0)}}, kLastMonth);
        sell(id, {{c.sold, 0, 1, 1, product(c.cost)}});
        if (c.refunded > 0)
            giveBack(earlier, {c.refunded});
        const CommissionRow row = only();
        EXPECT_EQ(row.commission, 0) << c.base;
        // Makes sure the base really is negative; a commission of 0 from a base of 0 would prove
        // nothing. Comparing with a QString compares the text, not the pointers.
        EXPECT_LT(c.base == QStringLiteral("profit") ? row.profit : row.netSales, 0) << c.base;
    }
}

TEST_P(CommissionRepositoryTest, TheLastMillisecondOfTheRangeIsInAndMoreDigitsAreOut) {
    const qint64 ana = seller("Ana", 10);
    // Dates are given as text because a QDateTime stops at milliseconds and couldn't hold
    // ".999500". That sale falls just past the end and the last one a millisecond before the
    // start, leaving 100 + 10 = 110.
    sell(ana, {{100}}, "2026-10-31T23:59:59.999");
    sell(ana, {{1000}}, "2026-10-31T23:59:59.999500");
    sell(ana, {{10}}, "2026-10-01T00:00:00.000");
    sell(ana, {{10000}}, "2026-09-30T23:59:59.999");
    const CommissionRow row = only();
    EXPECT_EQ(row.sales, 2);
    EXPECT_DOUBLE_EQ(row.netSales, 110);
}

TEST_P(CommissionRepositoryTest, TheHighestCommissionComesFirst) {
    // Equal sales leave the percentage to decide: 10, 50 and 20, an order that matches neither
    // creation nor name.
    sell(seller("Ana", 1), {{1000}});
    sell(seller("Beto", 5), {{1000}});
    sell(seller("Carla", 2), {{1000}});
    QStringList order;
    for (const CommissionRow& row : CommissionRepository().liquidation(kFrom, kTo))
        order << row.name;
    EXPECT_EQ(order, (QStringList{"Beto", "Carla", "Ana"}));
}

}  // namespace
