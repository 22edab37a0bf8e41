/*
 * Follows a StepProgress while a DatabaseTaskLine job reports from 0 to 3 finished steps. The job
 * and the test take turns through a semaphore: the job reports and blocks, the test checks the
 * text and releases it.
 */
#include "ui/shared/feedback/step_progress.h"

#include "data/company/database_task.h"
#include "support/temp_company.h"
#include "support/wait_until.h"

#include <QProgressBar>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QString stepNamed(int step) {
    // Steps count from 1 while the list counts from 0, so step 1 is "Revisando"; a step outside 1
    // to 3 gives an empty name.
    return QStringList{"Revisando", "Copiando", "Guardando"}.value(step - 1);
}

// Each step waits for the test, so every report is looked at; the pause
// before a report keeps the runner from dropping reports too close together.
TEST(StepProgressTest, NamesTheStepUnderWayAndHidesWhenTheJobIsDone) {
    TempCompany company;
    QObject page;
    DatabaseTaskLine line(&page);
    StepProgress progress(line, &stepNamed);
    EXPECT_TRUE(progress.isHidden());

    QSemaphore next;
    bool done = false;
    line.run<int>(
        [&next](AppDb&, TaskProgress& report) {
            for (int finished = 0; finished <= 3; ++finished) {
                QThread::msleep(60);
                report.report(finished, 3);
                next.acquire();
            }
            return 1;
        },
        [&done](int) { done = true; }, [](const QString&) {});
    EXPECT_FALSE(progress.isHidden());
    // The name is that of the step after the finished ones, so "1 de 3" shows "Copiando…". With
    // all 3 finished there is no fourth step, and the last name stays.
    const struct {
        QString step;
        QString figure;
    } cases[] = {{"Revisando…", "0 de 3"},
                 {"Copiando…", "1 de 3"},
                 {"Guardando…", "2 de 3"},
                 {"Guardando…", "3 de 3"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(waitUntil([&] { return progress.bar()->text() == c.figure; }))
            << c.figure.toStdString() << " / " << progress.bar()->text().toStdString();
        EXPECT_EQ(progress.stepText(), c.step);
        next.release();
    }
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(progress.isHidden());
    EXPECT_TRUE(progress.stepText().isEmpty()) << "the next job starts unnamed";
}

}  // namespace
