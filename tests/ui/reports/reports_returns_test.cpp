#include "reports_page_fixture.h"

#include "support/returns_day.h"
#include "ui/reports/report_summary_view.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/charts/day_bar_chart.h"

TEST_P(ReportsPageOnBoth, TheSummaryIsNetOfTheReturnAsEverywhere) {
    clock.set(at(today(), 10));
    const ReturnsDay day = ReturnsDay::sell();
    clock.set(at(today(), 18));
    day.returnTheTv();
    showPage();
    EXPECT_TRUE(figureOf("Ventas netas").endsWith("L 1,130.00"))
        << figureOf("Ventas netas").toStdString();
    EXPECT_TRUE(figureOf("Ventas brutas").endsWith("L 2,380.00"));
    EXPECT_TRUE(figureOf("Devoluciones").endsWith("L 1,250.00"));
    EXPECT_DOUBLE_EQ(page->summaryView()->chart()->values().last(), ReturnsDay::kNet);
}
