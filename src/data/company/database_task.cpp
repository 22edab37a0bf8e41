#include "data/company/database_task.h"

#include "data/company/local_db.h"
#include "platform/freed_memory.h"

#include <QThreadPool>

#include <mutex>
#include <vector>

namespace {

// More than one job may run at once (a page's list while the bell counts its
// alerts); a handful of connections is plenty for one PC.
constexpr int kWorkers = 4;

struct KeptExecutors {
    std::mutex mutex;
    quint64 generation = 1;
    std::vector<std::unique_ptr<AppDb>> idle;
};

KeptExecutors& kept() {
    static KeptExecutors executors;
    return executors;
}

void closeQuietly(std::unique_ptr<AppDb> executor) {
    try {
        executor->close();
    } catch (const std::exception&) {
        // Closing a connection nobody uses any more.
    }
}

}  // namespace

std::unique_ptr<AppDb> DatabaseTasks::lease() {
    AppDb& current = LocalDb::instance().database();
    {
        std::lock_guard lock(kept().mutex);
        if (!kept().idle.empty()) {
            std::unique_ptr<AppDb> executor = std::move(kept().idle.back());
            kept().idle.pop_back();
            return executor;
        }
    }
    return current.openSibling();
}

void DatabaseTasks::giveBack(std::unique_ptr<AppDb> executor, quint64 generation) {
    // A job may have read a whole catalogue's rows on this thread; what they
    // took would otherwise stay with the program.
    FreedMemory::giveBackAfterGrowth();
    {
        std::lock_guard lock(kept().mutex);
        if (generation == kept().generation && kept().idle.size() < kWorkers) {
            kept().idle.push_back(std::move(executor));
            return;
        }
    }
    closeQuietly(std::move(executor));
}

quint64 DatabaseTasks::generation() {
    std::lock_guard lock(kept().mutex);
    return kept().generation;
}

void DatabaseTasks::forgetExecutors() {
    std::vector<std::unique_ptr<AppDb>> idle;
    {
        std::lock_guard lock(kept().mutex);
        ++kept().generation;
        idle.swap(kept().idle);
    }
    for (std::unique_ptr<AppDb>& executor : idle)
        closeQuietly(std::move(executor));
}

QThreadPool& DatabaseTasks::pool() {
    // Never destroyed: a job still waiting on the principal PC when the
    // program ends must not hold the exit up.
    static QThreadPool* workers = [] {
        auto* pool = new QThreadPool;
        pool->setMaxThreadCount(kWorkers);
        return pool;
    }();
    return *workers;
}

// The runner hears a value only when it changes, and setting the range puts
// the value at the range's start: the range is set once per total and starts
// below 0, so a first report of none done is heard too. Within one total the
// figures only grow.
void TaskProgress::report(int done, int total) {
    if (promise_->future().progressMaximum() != total)
        promise_->setProgressRange(-1, total);
    promise_->setProgressValue(done);
}

DatabaseTaskLine::DatabaseTaskLine(QObject* owner) : QObject(owner) {}

quint64 DatabaseTaskLine::begin() {
    setBusy(true);
    return ++newest_;
}

bool DatabaseTaskLine::finish(quint64 ticket) {
    if (ticket != newest_)
        return false;
    setBusy(false);
    return true;
}

void DatabaseTaskLine::setBusy(bool busy) {
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT busyChanged(busy);
}
