#pragma once

#include "db/app_exec.h"
#include "db/error_sentence.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QtConcurrent>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QThreadPool;

// Where long database work runs: on worker threads of its own, each job on an
// executor of its own to the open company (another connection to its file, or
// another client of the principal PC), taken from the UI thread before the job
// starts. Executors are kept between jobs so a connection's cache and a
// client's open socket serve the next job; opening another company forgets them.
class DatabaseTasks {
public:
    // An executor for one job. UI thread only; throws when the company cannot
    // be opened.
    static std::unique_ptr<AppDb> lease();
    // Hands back an executor a job is done with (any thread). One of a company
    // that was closed since is closed instead.
    static void giveBack(std::unique_ptr<AppDb> executor, quint64 generation);
    // The company's generation: it changes whenever the open database does.
    static quint64 generation();
    // Closes the kept executors; called when the open database changes.
    static void forgetExecutors();
    static QThreadPool& pool();
};

// What a job is told to report how far it got; the page shows it.
class TaskProgress {
public:
    explicit TaskProgress(QPromise<void>* promise) : promise_(promise) {}
    // Thread-safe. `total` 0 means "no figure yet".
    void report(int done, int total);

private:
    QPromise<void>* promise_;
};

namespace database_task_detail {

template <typename T>
struct Outcome {
    std::optional<T> value;
    QString error;
};

// Runs on the worker: the job on its leased executor, the executor handed
// back, any exception turned into its sentence.
template <typename T>
void runOnWorker(QPromise<void>& promise, std::unique_ptr<AppDb>& executor, quint64 generation,
                 const std::function<T(AppDb&, TaskProgress&)>& work, Outcome<T>& outcome) {
    TaskProgress progress(&promise);
    try {
        outcome.value.emplace(work(*executor, progress));
    } catch (...) {
        outcome.error = errorSentence(std::current_exception());
    }
    DatabaseTasks::giveBack(std::move(executor), generation);
}

}  // namespace database_task_detail

// Runs `work` on a worker thread with an executor of its own and hands its
// value to `onValue`, or its error's Spanish sentence to `onError`, on the
// thread of `context`, only while `context` still exists. `onProgress` hears
// what the job reports. `work` must own everything it uses and must not reach
// the UI thread's database (`LocalDb::instance()` refuses off that thread).
template <typename T>
void runDatabaseJob(QObject* context, std::function<T(AppDb&, TaskProgress&)> work,
                    std::function<void(T)> onValue, std::function<void(const QString&)> onError,
                    std::function<void(int done, int total)> onProgress = {}) {
    using Outcome = database_task_detail::Outcome<T>;
    std::unique_ptr<AppDb> executor;
    const quint64 generation = DatabaseTasks::generation();
    try {
        executor = DatabaseTasks::lease();
    } catch (...) {
        const QString sentence = errorSentence(std::current_exception());
        QMetaObject::invokeMethod(
            context, [onError = std::move(onError), sentence] { onError(sentence); },
            Qt::QueuedConnection);
        return;
    }
    auto outcome = std::make_shared<Outcome>();
    auto* watcher = new QFutureWatcher<void>(context);
    if (onProgress)
        QObject::connect(watcher, &QFutureWatcherBase::progressValueChanged, context,
                         [watcher, onProgress](int done) {
                             onProgress(done, watcher->progressMaximum());
                         });
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, outcome, onValue = std::move(onValue),
                      onError = std::move(onError)] {
                         watcher->deleteLater();
                         if (outcome->value)
                             onValue(std::move(*outcome->value));
                         else
                             onError(outcome->error);
                     });
    watcher->setFuture(QtConcurrent::run(
        &DatabaseTasks::pool(),
        [executor = std::shared_ptr<std::unique_ptr<AppDb>>(
             new std::unique_ptr<AppDb>(std::move(executor))),
         generation, work = std::move(work), outcome](QPromise<void>& promise) {
            database_task_detail::runOnWorker<T>(promise, *executor, generation, work, *outcome);
        }));
}

// A page's line of jobs of one kind (its list, its totals): each new job
// makes the ones before it stale, and only the newest job's answer is handed
// back. Announces whether a job is out and how far the newest one got.
class DatabaseTaskLine : public QObject {
    Q_OBJECT
public:
    explicit DatabaseTaskLine(QObject* owner);

    template <typename T>
    void run(std::function<T(AppDb&, TaskProgress&)> work, std::function<void(T)> onValue,
             std::function<void(const QString&)> onError) {
        const quint64 ticket = begin();
        runDatabaseJob<T>(
            this, std::move(work),
            [this, ticket, onValue = std::move(onValue)](T value) {
                if (finish(ticket))
                    onValue(std::move(value));
            },
            [this, ticket, onError = std::move(onError)](const QString& sentence) {
                if (finish(ticket))
                    onError(sentence);
            },
            [this, ticket](int done, int total) {
                if (ticket == newest_)
                    Q_EMIT progressed(done, total);
            });
    }

    bool busy() const { return busy_; }

Q_SIGNALS:
    void busyChanged(bool busy);
    void progressed(int done, int total);

private:
    quint64 begin();
    // True when the ticket is the newest: its answer is the one to use.
    bool finish(quint64 ticket);
    void setBusy(bool busy);

    quint64 newest_ = 0;
    bool busy_ = false;
};
