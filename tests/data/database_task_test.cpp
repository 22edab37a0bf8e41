/*
 * Checks that database work runs on another thread and that its result comes back on the UI
 * thread. A job gets an executor of its own and returns a value or throws; runDatabaseJob passes
 * the value or a sentence to callbacks tied to a context object, and DatabaseTaskLine adds that
 * only the newest job counts. Tests wait for the answer with waitUntil, and use semaphores to hold
 * a job at a chosen point so that the order of events doesn't depend on thread timing.
 */
#include "data/company/database_task.h"

#include "core/user_error.h"
#include "data/catalogue/product_repository.h"
#include "data/company/local_db.h"
#include "support/on_both_executors.h"
#include "support/wait_until.h"

#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// Counts through the executor it is given, so the same query can run in a job or on the UI thread.
qint64 productCount(AppExec& exec) {
    return exec.rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM products"))
        .first()
        .toInt(QStringLiteral("n"));
}

// What a job handed back to the UI thread.
struct Answer {
    std::optional<qint64> value;
    QString error;
    bool onUiThread = false;
    // Tests whether a value is there, not whether it is nonzero, so a count of 0 has arrived too.
    bool arrived() const { return value || !error.isEmpty(); }
};

// The work is copied into the job, but the answer is held by reference and must live until the job
// has delivered or its context is gone. The thread is noted for a value only, not for an error.
template <typename Work>
void runInto(QObject* context, Answer& answer, Work work) {
    runDatabaseJob<qint64>(
        context, [work](AppDb& exec, TaskProgress&) { return work(exec); },
        [&answer](qint64 value) {
            answer.value = value;
            answer.onUiThread = QThread::currentThread() == qApp->thread();
        },
        [&answer](const QString& sentence) { answer.error = sentence; });
}

class DatabaseTaskTest : public OnBothExecutors {
protected:
    // Built with products in it, which the last test relies on when it compares this company with
    // one built with false.
    TempCompany company_{true};
};
INSTANTIATE_ON_BOTH_EXECUTORS(DatabaseTaskTest);

TEST_P(DatabaseTaskTest, JobRunsOffTheUiThreadOnAnExecutorOfItsOwnAndAnswersOnIt) {
    QObject context;
    Answer answer;
    // Atomic because the job's thread writes them and the UI thread reads them.
    std::atomic<bool> offUiThread = false;
    AppDb* uiExecutor = &LocalDb::instance().database();
    std::atomic<AppDb*> jobExecutor = nullptr;
    runInto(&context, answer, [&](AppDb& exec) {
        offUiThread = QThread::currentThread() != qApp->thread();
        jobExecutor = &exec;
        return productCount(exec);
    });
    ASSERT_TRUE(waitUntil([&] { return answer.arrived(); }));
    EXPECT_EQ(answer.value, productCount(company_.db()));
    EXPECT_TRUE(answer.onUiThread);
    EXPECT_TRUE(offUiThread);
    EXPECT_NE(jobExecutor.load(), uiExecutor);
}

TEST_P(DatabaseTaskTest, WhatAJobWritesIsSavedInTheCompany) {
    QObject context;
    Answer answer;
    runInto(&context, answer, [](AppDb& exec) {
        // The job passes its own executor to the repository. The check below reads through the UI
        // thread's repository, so it finds the product only if the job's write was really saved.
        Product product;
        product.code = QStringLiteral("JOB-1");
        product.name = QStringLiteral("Escrito por un trabajo");
        return ProductRepository(&exec).create(product);
    });
    ASSERT_TRUE(waitUntil([&] { return answer.arrived(); }));
    ASSERT_TRUE(answer.value) << answer.error.toStdString();
    EXPECT_TRUE(ProductRepository().findByCode(QStringLiteral("JOB-1")));
}

TEST_P(DatabaseTaskTest, AFailureComesBackAsItsSpanishSentence) {
    struct Case {
        const char* name;
        std::function<qint64(AppDb&)> work;
        QString expected;
    };
    // The first lambda does nothing but throw; without its stated return type it would return void
    // and not fit the std::function.
    const Case cases[] = {
        {"refusal", [](AppDb&) -> qint64 { throw UserError(QStringLiteral("No alcanza.")); },
         QStringLiteral("No alcanza.")},
        // A slip of the program: the user reads a sentence, the log the English detail.
        {"the UI thread's database",
         [](AppDb&) -> qint64 { return productCount(LocalDb::instance().database()); },
         QStringLiteral("Ocurrió un error inesperado. Intentá de nuevo.")},
        {"a repository without the job's executor",
         [](AppDb&) -> qint64 { return ProductRepository().all().size(); },
         QStringLiteral("Ocurrió un error inesperado. Intentá de nuevo.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QObject context;
        Answer answer;
        runInto(&context, answer, c.work);
        ASSERT_TRUE(waitUntil([&] { return answer.arrived(); }));
        EXPECT_FALSE(answer.value);
        EXPECT_TRUE(answer.error.contains(c.expected)) << answer.error.toStdString();
    }
}

// The job is held until the page is destroyed, so its answer is certain to come too late.
// Releasing it before page.reset() could let the answer through.
TEST_P(DatabaseTaskTest, NothingIsHandedBackOnceThePageIsGone) {
    auto page = std::make_unique<QObject>();
    Answer answer;
    QSemaphore release;
    std::atomic<bool> finished = false;
    runInto(page.get(), answer, [&](AppDb& exec) {
        release.acquire();
        const qint64 count = productCount(exec);
        finished = true;
        return count;
    });
    page.reset();
    release.release();
    ASSERT_TRUE(waitUntil([&] { return finished.load(); }));
    // Gives a late answer time to be queued and then delivered. Without these two lines the check
    // could pass before a wrong answer had shown up.
    QThread::msleep(20);
    QCoreApplication::processEvents();
    EXPECT_FALSE(answer.arrived());
}

// The older job is held while the newer one runs and answers 2; released afterwards, its 1 must
// not be shown.
TEST_P(DatabaseTaskTest, AnOlderJobsAnswerNeverReplacesANewerOne) {
    QObject page;
    DatabaseTaskLine line(&page);
    QList<qint64> shown;
    QSemaphore releaseOlder;
    QList<bool> busy;
    QObject::connect(&line, &DatabaseTaskLine::busyChanged, [&](bool b) { busy.append(b); });
    line.run<qint64>(
        [&](AppDb&, TaskProgress&) {
            releaseOlder.acquire();
            return qint64(1);
        },
        [&](qint64 value) { shown.append(value); }, [](const QString&) {});
    line.run<qint64>([](AppDb&, TaskProgress&) { return qint64(2); },
                     [&](qint64 value) { shown.append(value); }, [](const QString&) {});
    ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }));
    // The line is free as soon as the newest job has answered, even though the older one is still
    // held.
    EXPECT_FALSE(line.busy());
    releaseOlder.release();
    QThread::msleep(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QList<qint64>{2});
    // The second run started while the line was already busy, so true is sent once, and the older
    // job's end sends nothing.
    EXPECT_EQ(busy, (QList<bool>{true, false}));
}

TEST_P(DatabaseTaskTest, TheNewestJobsProgressReachesThePage) {
    QObject page;
    DatabaseTaskLine line(&page);
    QList<std::pair<int, int>> figures;
    bool done = false;
    QObject::connect(&line, &DatabaseTaskLine::progressed,
                     [&](int value, int total) { figures.append({value, total}); });
    line.run<qint64>(
        [](AppDb&, TaskProgress& progress) {
            progress.report(50, 100);
            progress.report(100, 100);
            return qint64(0);
        },
        [&](qint64) { done = true; }, [](const QString&) {});
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_FALSE(figures.isEmpty());
    // Only the last figure is fixed: it must have arrived by the time the job is done. Whether 50
    // of 100 was seen as well is left open.
    EXPECT_EQ(figures.last(), std::make_pair(100, 100));
}

// A job working in steps says how many there are before the first is done.
TEST_P(DatabaseTaskTest, AFirstReportOfNoneDoneReachesThePage) {
    QObject page;
    DatabaseTaskLine line(&page);
    QList<std::pair<int, int>> figures;
    QSemaphore next;
    bool done = false;
    QObject::connect(&line, &DatabaseTaskLine::progressed,
                     [&](int value, int total) { figures.append({value, total}); });
    line.run<qint64>(
        [&next](AppDb&, TaskProgress& progress) {
            progress.report(0, 3);
            // Holds the job after its first report, so the 0 of 3 has to arrive while the work is
            // still going on and not with its end.
            next.acquire();
            return qint64(0);
        },
        [&](qint64) { done = true; }, [](const QString&) {});
    // An EXPECT and not an ASSERT: on failure the test must still reach the release, or the job
    // would stay blocked on a semaphore that is about to be destroyed.
    EXPECT_TRUE(waitUntil([&] { return figures.contains(std::make_pair(0, 3)); }));
    next.release();
    ASSERT_TRUE(waitUntil([&] { return done; }));
}

TEST_P(DatabaseTaskTest, AJobAfterTheCompanyChangesReadsTheNewCompany) {
    QObject context;
    Answer first;
    runInto(&context, first, [](AppDb& exec) { return productCount(exec); });
    ASSERT_TRUE(waitUntil([&] { return first.arrived(); }));
    // Becomes the open company when it is built. The second job uses the same context as the
    // first, so a job has to take the company open at its own start and not one kept from before.
    TempCompany empty(false);
    Answer second;
    runInto(&context, second, [](AppDb& exec) { return productCount(exec); });
    ASSERT_TRUE(waitUntil([&] { return second.arrived(); }));
    EXPECT_GT(*first.value, 0);
    EXPECT_EQ(second.value, productCount(empty.db()));
    EXPECT_NE(second.value, first.value);
}

}  // namespace
