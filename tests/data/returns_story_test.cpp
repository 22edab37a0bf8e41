/*
 * Follows one business day through the figures that show it: dashboard, reports, daily chart, cash
 * register and sales history. The fixture opens the drawer, sells two tickets worth 2380 together
 * and moves the clock on an hour; the tests then return goods from the larger one. The same return
 * has to lower net sales everywhere by the same amount, while the drawer moves only for cash. The
 * fixed clock decides which day a sale or return counts on, so a test that needs another day sets
 * it before returning anything.
 */
#include "sales_fixture.h"

#include "data/cash/register_repository.h"
#include "data/reports/report_repository.h"
#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/returns_day.h"

#include <gtest/gtest.h>

namespace {

// Tuesday at 11: the register opened with 500 and the returns day's sales;
// its returns come an hour later.
class ReturnsStory : public OnBothExecutors {
protected:
    ReturnsStory() {
        f.addProduct("TV", 10);
        f.addProduct("CAB", 10);
        f.addProduct("RAD", 10);
        // The register opens before the sales are made, so their cash counts towards what this
        // drawer should hold.
        registers.open(1, "Ana", 500);
        const ReturnsDay day = ReturnsDay::sell();
        big = day.big;
        small = day.small;
        clock.advance(3600);
    }
    // Returns one unit from the larger sale. The price is what that line was charged, 1250 for TV
    // and 480 for CAB, together the whole 1730.
    SaleReturn giveBack(const QString& code, double price, const QString& method = "Efectivo") {
        ReturnItem item;
        item.code = code;
        item.name = code;
        item.qty = 1;
        item.price = price;
        return ReturnRepository().create({item}, "no le sirvió", method, *big.id, big.reference, 1,
                                         "Ana");
    }
    // Gives a copy read from the unfiltered history, so a row fetched before a return does not
    // follow it and must be fetched again.
    DetailedSale rowOf(const Sale& sale) const {
        for (const DetailedSale& row :
             SaleRepository().listDetailed(std::nullopt, {}, std::nullopt))
            if (row.sale.id == sale.id)
                return row;
        return {};
    }

    // Members are built in the order they are declared: the clock comes first so that it is fixed
    // before the fixture and the sales, and today comes before the two limits made from it.
    FixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(11, 0))};
    SalesFixture f;
    RegisterRepository registers;
    Sale big;
    Sale small;
    const QDate today{2026, 3, 10};
    const QDateTime midnight{today, QTime(0, 0)};
    const QDateTime night{today, QTime(23, 59, 59, 999)};
};

}  // namespace

INSTANTIATE_ON_BOTH_EXECUTORS(ReturnsStory);

TEST_P(ReturnsStory, EveryPlaceThatShowsTheDaysSalesShowsTheSameNet) {
    ASSERT_DOUBLE_EQ(big.total, 1730);
    ASSERT_DOUBLE_EQ(small.total, 650);
    giveBack("TV", 1250);

    const ReportRepository reports;
    // Both tickets still count after the return; only the money changes, 2380 − 1250 = 1130. The
    // checks below ask for that figure by different routes, which must not disagree.
    const NetSales dashboard = reports.todayFigures(today);
    EXPECT_DOUBLE_EQ(dashboard.sold, ReturnsDay::kSold);
    EXPECT_DOUBLE_EQ(dashboard.returned, ReturnsDay::kReturned);
    EXPECT_EQ(dashboard.count, 2);
    EXPECT_DOUBLE_EQ(dashboard.net(), ReturnsDay::kNet);
    EXPECT_DOUBLE_EQ(reports.summary(midnight, night).sold().net(), 1130) << "Informes";
    EXPECT_DOUBLE_EQ(reports.salesReport(midnight, night).summary.sold().net(), 1130);
    EXPECT_DOUBLE_EQ(reports.salesByDay(1, today).last().total, 1130) << "the chart's day";
    EXPECT_DOUBLE_EQ(registers.dailyClose(clock.now()).sales.net(), 1130) << "Caja";
    EXPECT_DOUBLE_EQ(SaleRepository().netSales(midnight, std::nullopt).net(), 1130) << "Ventas";
}

TEST_P(ReturnsStory, TheRefundLeavesTheDrawerAsARefundNotAnExpense) {
    const SaleReturn back = giveBack("TV", 1250);
    registers.addMovement(std::nullopt, CashMovement::kExpense, "Transporte", "Efectivo", "taxi",
                          40, 1);

    const RegisterSummary s = registers.summary(*registers.currentOpen());
    EXPECT_DOUBLE_EQ(s.cashSales, 2380);
    EXPECT_DOUBLE_EQ(s.refundsCash, 1250);
    EXPECT_DOUBLE_EQ(s.expensesCash, 40) << "the taxi alone";
    // 500 + 2380 − 1250 − 40 = 1590, the amount counted at closing below. Had the refund also been
    // added to the expenses, it would be subtracted twice.
    EXPECT_DOUBLE_EQ(s.expected, 500 + 2380 - 1250 - 40);
    const DailyClose day = registers.dailyClose(clock.now());
    EXPECT_DOUBLE_EQ(day.refundsCash, 1250);
    EXPECT_DOUBLE_EQ(day.expensesCash, 40);

    const QList<CashMovement> moves = registers.movementsSince(midnight);
    ASSERT_EQ(moves.size(), 2);
    // Movements come newest first, so the taxi, added after the return, is at the front and the
    // refund at the back.
    const CashMovement& refund = moves.last();
    EXPECT_TRUE(refund.isRefund());
    EXPECT_EQ(refund.refundedSale, big.reference);
    EXPECT_EQ(refund.note, back.reference);
    EXPECT_FALSE(moves.first().isRefund());
    EXPECT_TRUE(moves.first().refundedSale.isEmpty());

    const CashRegister closed = registers.close(*registers.currentOpen(), 1590, "", "");
    EXPECT_DOUBLE_EQ(*closed.difference, 0) << "the refund did leave the drawer";
}

TEST_P(ReturnsStory, ACreditNoteNetsTheSalesAndLeavesTheDrawerAlone) {
    giveBack("TV", 1250, "Nota de crédito");
    EXPECT_DOUBLE_EQ(ReportRepository().todayFigures(today).net(), 1130);
    const RegisterSummary s = registers.summary(*registers.currentOpen());
    EXPECT_DOUBLE_EQ(s.refundsCash, 0);
    // The customer got no cash, so the drawer should still hold 2880 although net sales fell to
    // 1130.
    EXPECT_DOUBLE_EQ(s.expected, 500 + 2380);
    EXPECT_TRUE(registers.movementsSince(midnight).isEmpty());
}

TEST_P(ReturnsStory, TheHistoryTellsASaleWithAReturnAndOneReturnedWhole) {
    EXPECT_FALSE(rowOf(big).hasReturn());
    giveBack("TV", 1250);
    DetailedSale row = rowOf(big);
    EXPECT_DOUBLE_EQ(row.returned, 1250);
    // 1250 of 1730 is a partial return; the sale becomes fully returned once the 480 of CAB brings
    // the sum to its total.
    EXPECT_FALSE(row.fullyReturned);
    EXPECT_DOUBLE_EQ(row.sale.total, 1730) << "the stored sale keeps its total";
    EXPECT_FALSE(rowOf(small).hasReturn());

    giveBack("CAB", 480);
    row = rowOf(big);
    EXPECT_DOUBLE_EQ(row.returned, 1730);
    EXPECT_TRUE(row.fullyReturned);
}

TEST_P(ReturnsStory, AReturnOfAnEarlierSaleCountsOnTheDayItWasMade) {
    // The return is made on Wednesday for a sale of Tuesday. Tuesday keeps its 2380, so a day
    // already reported does not change afterwards.
    clock.set(QDateTime(today.addDays(1), QTime(9, 0)));
    giveBack("TV", 1250);
    const ReportRepository reports;
    const QList<DayTotal> days = reports.salesByDay(2, today.addDays(1));
    ASSERT_EQ(days.size(), 2);
    EXPECT_DOUBLE_EQ(days.first().total, 2380);
    EXPECT_DOUBLE_EQ(days.last().total, -1250);
    const NetSales wednesday = reports.todayFigures(today.addDays(1));
    // No sale was made that day, so the count is 0 and the net is negative. Over both days the sum
    // is again 2380 − 1250 = 1130.
    EXPECT_EQ(wednesday.count, 0);
    EXPECT_DOUBLE_EQ(wednesday.net(), -1250);
    EXPECT_DOUBLE_EQ(reports.summary(midnight, night.addDays(1)).sold().net(), 1130);
}
