#include "ui/shared/feedback/app_busy_bar.h"

#include "data/company/database_task.h"
#include "support/temp_company.h"
#include "support/wait_until.h"

#include <QProgressBar>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AppBusyBarTest, ShowsWhileItsLineWorksWithTheFigureTheJobReports) {
    TempCompany company;
    QObject page;
    DatabaseTaskLine line(&page);
    const std::unique_ptr<QProgressBar> bar(appBusyBar(line));
    EXPECT_TRUE(bar->isHidden());

    QSemaphore finish;
    bool done = false;
    line.run<int>(
        [&finish](AppDb&, TaskProgress& progress) {
            progress.report(12500, 100000);
            finish.acquire();
            return 1;
        },
        [&done](int) { done = true; }, [](const QString&) {});
    EXPECT_FALSE(bar->isHidden());
    ASSERT_TRUE(waitUntil([&] { return bar->text() == QStringLiteral("12,500 de 100,000"); }));

    finish.release();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(bar->isHidden());
}

}  // namespace
