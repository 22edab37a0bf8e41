/*
 * Checks that the progress widgets made for a DatabaseTaskLine appear while it has a job and go
 * away when the job ends. Each test holds its job on a semaphore, looks at the widgets meanwhile,
 * then releases it and waits for the result callback.
 */
#include "ui/shared/feedback/app_busy_bar.h"

#include "data/company/database_task.h"
#include "ui/shared/feedback/step_progress.h"
#include "support/temp_company.h"
#include "support/wait_until.h"

#include <QProgressBar>
#include <QSemaphore>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AppBusyBarTest, ShowsWhileItsLineWorksWithTheFigureTheJobReports) {
    TempCompany company;
    QObject page;
    DatabaseTaskLine line(&page);
    const std::unique_ptr<QProgressBar> bar(appBusyBar(line));
    EXPECT_TRUE(bar->isHidden());

    // It starts with no permits, so the job stops at acquire until the test releases it. The job
    // and its callback hold these locals by reference and must finish before the test returns.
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
    // The figure is reported from the job, so it needs a wait, unlike the bar itself, which is out
    // as soon as run returns.
    ASSERT_TRUE(waitUntil([&] { return bar->text() == QStringLiteral("12,500 de 100,000"); }));

    finish.release();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(bar->isHidden());
}

// A page rebuilt while its job runs makes its bar anew: the bar comes up
// inside the page, never as a window of its own.
TEST(AppBusyBarTest, ABarMadeWhileItsLineWorksShowsOnlyInsideItsParent) {
    TempCompany company;
    QObject page;
    DatabaseTaskLine line(&page);
    QSemaphore finish;
    bool done = false;
    line.run<int>(
        [&finish](AppDb&, TaskProgress&) {
            finish.acquire();
            return 1;
        },
        [&done](int) { done = true; }, [](const QString&) {});
    QWidget host;
    host.show();
    // Both widgets are born without a parent while the job is already running. They must stay
    // invisible until the layout hands them to host, which then owns them.
    QProgressBar* bar = appBusyBar(line);
    auto* steps = new StepProgress(line, [](int) { return QStringLiteral("Paso"); });
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(steps->isVisible());
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(bar);
    layout->addWidget(steps);
    EXPECT_TRUE(waitUntil([&] { return bar->isVisible() && steps->isVisible(); }));
    EXPECT_FALSE(bar->isWindow());
    finish.release();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(steps->isVisible());
}

}  // namespace
