/*
 * Checks on both executors that a return made the same day is taken off today's sales, in the card
 * and in the chart alike.
 */
#include "dashboard_page_fixture.h"

#include "support/layout_check.h"
#include "support/returns_day.h"
#include "support/ui_helpers.h"
#include "ui/dashboard/dashboard_kpi_card.h"
#include "ui/dashboard/dashboard_page.h"
#include "ui/shared/charts/day_bar_chart.h"

TEST_P(DashboardPageOnBoth, TodaysSalesAreNetOfTheReturnAsEverywhere) {
    clock.set(at(today(), 10));
    const ReturnsDay day = ReturnsDay::sell();
    clock.set(at(today(), 18));
    day.returnTheTv();
    showPage();
    DashboardKpiCard* sales = card(QStringLiteral("Ventas de hoy"));
    ASSERT_TRUE(sales);
    // The two sales come to 2,380.00 and 1,250.00 went back. The count stays at 2.
    EXPECT_EQ(sales->value(), QStringLiteral("L 1,130.00"));
    EXPECT_EQ(sales->caption(), QStringLiteral("2 ventas · L 1,250.00 devuelto"));
    auto* chart = page->findChild<DayBarChart*>(QStringLiteral("salesChart"));
    ASSERT_TRUE(chart);
    EXPECT_DOUBLE_EQ(chart->values().last(), ReturnsDay::kNet) << "today's bar is the same figure";
    // The executor is part of the name, so one run's picture does not replace the other's.
    expectFitsAndSave(host, galleryDir() + QStringLiteral("/dashboard-returns-") +
                                (GetParam() == TempCompany::Executor::lan ? "lan" : "local") +
                                QStringLiteral(".png"));
}
