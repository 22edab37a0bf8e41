/*
 * Checks that a sale partly undone by a same-day return reads alike in the summary's cards, chart
 * and list of latest sales, then saves a picture of it.
 */
#include "reports_page_fixture.h"

#include "support/layout_check.h"
#include "support/returns_day.h"
#include "support/ui_helpers.h"
#include "ui/reports/report_summary_view.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/charts/day_bar_chart.h"
#include "ui/shared/text/app_pill.h"

TEST_P(ReportsPageOnBoth, TheSummaryIsNetOfTheReturnAsEverywhere) {
    clock.set(at(today(), 10));
    const ReturnsDay day = ReturnsDay::sell();
    clock.set(at(today(), 18));
    // Returned on the day of the sale, so both fall in one period: 2,380.00 − 1,250.00 = 1,130.00,
    // which the day's bar must match too.
    day.returnTheTv();
    showPage();
    EXPECT_TRUE(figureOf("Ventas netas").endsWith("L 1,130.00"))
        << figureOf("Ventas netas").toStdString();
    EXPECT_TRUE(figureOf("Ventas brutas").endsWith("L 2,380.00"));
    EXPECT_TRUE(figureOf("Devoluciones").endsWith("L 1,250.00"));
    EXPECT_DOUBLE_EQ(page->summaryView()->chart()->values().last(), ReturnsDay::kNet);
    QStringList pills;
    for (AppPill* pill :
         page->summaryView()->recentCard()->findChildren<AppPill*>(QStringLiteral("saleStatus")))
        pills << pill->text();
    EXPECT_EQ(pills, (QStringList{"Completada", "Con devolución"}));
    host->resize(1366, 1500);  // down to the latest sales
    settleLayouts();
    // The executor goes into the file name, or the second run would overwrite the first one's
    // picture.
    expectFitsAndSave(host, galleryDir() + "/reports-returns-" +
                                (GetParam() == TempCompany::Executor::lan ? "lan" : "local") +
                                ".png");
}
