/*
 * Pins the arithmetic behind the report tabs with hand-worked numbers, then checks that the
 * widgets show it. The plain tests call ReportFigures directly and need no window. The last test
 * builds the expenses, items and sellers views from literal rows and reads their share bars back
 * through sharesShown.
 */
#include "reports_page_fixture.h"

#include "support/ui_helpers.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_expenses_view.h"
#include "ui/reports/report_figures.h"
#include "ui/reports/report_items_view.h"
#include "ui/reports/report_sellers_view.h"
#include "ui/reports/report_share_bar.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The texts come in the order findChildren walks the child tree, so the expected lists below also
// pin the order of the rows.
QStringList sharesShown(QWidget* view) {
    QStringList shares;
    for (const ReportShareBar* bar : view->findChildren<ReportShareBar*>())
        shares << bar->percentText();
    return shares;
}

}  // namespace

TEST(ReportFigures, TheChangeFromNothingIsAllOrNothing) {
    // A previous figure of zero or less can't be a divisor, so the change is 100 when there is
    // something now and 0 when there isn't. Otherwise it is relative: 150 after 100 gives 50.
    const struct {
        double current, previous, delta;
    } cases[] = {
        {0, 0, 0}, {50, 0, 100}, {50, -20, 100}, {0, -20, 0}, {150, 100, 50}, {50, 100, -50},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ReportFigures::delta(c.current, c.previous), c.delta)
            << c.current << " after " << c.previous;
}

TEST(ReportFigures, SharesAgainstTheFirstOrTheSum) {
    EXPECT_EQ(ReportFigures::sharesOfFirst({500, 125}), (QList<double>{1, 0.25}));
    // The sum is 625, so 500 / 625 = 0.8 and 125 / 625 = 0.2. Rows that are all zero must give
    // zeros, not a division by zero.
    EXPECT_EQ(ReportFigures::sharesOfSum({500, 125}), (QList<double>{0.8, 0.2}));
    EXPECT_EQ(ReportFigures::sharesOfFirst({0, 0}), (QList<double>{0, 0}));
    EXPECT_EQ(ReportFigures::sharesOfSum({0, 0}), (QList<double>{0, 0}));
    EXPECT_TRUE(ReportFigures::sharesOfFirst({}).isEmpty());
}

TEST(ReportFigures, TheStatementWritesDeductionsWithAMinusAndNoNegativeZero) {
    // The sign has to be decided after rounding to cents: -0.001 rounds to 0.00 and must lose its
    // minus.
    const struct {
        double amount;
        QString text;
    } cases[] = {
        {-22.5, QStringLiteral("\u2212 L 22.50")}, {-0.001, QStringLiteral("L 0.00")},
        {-0.0, QStringLiteral("L 0.00")},          {0, QStringLiteral("L 0.00")},
        {1234.5, QStringLiteral("L 1,234.50")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportFigures::statementAmount(c.amount), c.text) << c.amount;
    EXPECT_EQ(ReportFigures::percentText(44.4897), "44.5%");
    EXPECT_EQ(ReportFigures::percentText(-0.01), "0.0%");
}

// The summary and the profit and loss show one profit, returns taken off.
TEST(ReportFigures, EveryTabTakesTheReturnsOffTheSameProfit) {
    SalesSummary s;
    s.gross = 723.5;
    s.returns = 22.5;
    s.tax = 88.5;
    s.cost = 240;
    s.count = 3;
    const SummaryFigures summary = ReportFigures::summary(s, {});
    // 723.50 − 22.50 − 88.50 − 240 = 372.50. The margin divides that by the 612.50 left before
    // cost, about 60.8%.
    EXPECT_DOUBLE_EQ(summary.grossProfit, 372.5);
    EXPECT_NEAR(summary.margin, 60.8, 0.05);
    const ProfitLossFigures pl = ReportFigures::profitLoss(s, 100);
    EXPECT_DOUBLE_EQ(pl.grossProfit, summary.grossProfit);
    EXPECT_DOUBLE_EQ(pl.netProfit, 272.5);
    EXPECT_TRUE(ReportFigures::profitLoss(s, 372.5).positive());
    // Breaking even counts as positive; one cent of expenses more does not.
    EXPECT_FALSE(ReportFigures::profitLoss(s, 372.51).positive());
    EXPECT_DOUBLE_EQ(ReportFigures::profitLoss({}, 10).netMargin, 0);
}

TEST_F(ReportsPageTest, EachViewMeasuresItsSharesItsOwnWay) {
    ReportData data;
    data.expensesByCategory = {{"Renta", 1, 300}, {"Luz", 2, 100}};
    data.expensesTotal = 400;
    const std::unique_ptr<QWidget> expenses(new ReportExpensesView(data));
    // Expenses measure against the first row: 100 / 300 reads 33%, where a share of the 400 total
    // would read 25%.
    EXPECT_EQ(sharesShown(expenses.get()), (QStringList{"100%", "33%"}));
    EXPECT_TRUE(visibleTexts(expenses.get()).contains("3 gasto(s) en el período"));

    SalesGroupRow first{"A", "Producto A", 2, 500, 0, 0};
    SalesGroupRow second{"B", "Producto B", 1.5, 125, 0, 200};
    const std::unique_ptr<QWidget> items(new ReportItemsView({first, second}, "producto"));
    EXPECT_EQ(sharesShown(items.get()), (QStringList{"100%", "25%"}));
    const QString texts = visibleTexts(items.get());
    EXPECT_TRUE(texts.contains("1.50")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("-L 75.00"));  // sold at a loss

    const std::unique_ptr<QWidget> sellers(
        new ReportSellersView({{"Ana López", 4, 500}, {"Luis", 1, 125}}));
    // Sellers measure against the sum, so the same 500 and 125 that give 100% and 25% for items
    // give 80% and 20% here.
    EXPECT_EQ(sharesShown(sellers.get()), (QStringList{"80%", "20%"}));
    const std::unique_ptr<QWidget> none(new ReportSellersView({{"Ana", 0, 0}, {"Luis", 0, 0}}));
    EXPECT_EQ(sharesShown(none.get()), (QStringList{"0%", "0%"}));
}
