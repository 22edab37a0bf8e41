/*
 * Runs print jobs on a one-thread pool through run and, through whenDone, brings each result back
 * to a caller that may have been destroyed meanwhile.
 */
#include "printing/print_queue.h"

#include "db/error_sentence.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>

PrintQueue::PrintQueue() {
    worker_.setMaxThreadCount(1);
}

PrintQueue& PrintQueue::instance() {
    static PrintQueue queue;
    return queue;
}

QFuture<PrintResult> PrintQueue::run(std::function<PrintResult()> job) {
    return QtConcurrent::run(&worker_, [job = std::move(job)] {
        // An exception becomes a failure here, so watcher->result() in whenDone gets a value
        // instead of rethrowing.
        try {
            return job();
        } catch (...) {
            return PrintResult::failure(QStringLiteral("Error de impresión: ") +
                                        errorSentence(std::current_exception()));
        }
    });
}

void PrintQueue::whenDone(const QFuture<PrintResult>& future, QObject* caller,
                          std::function<void(const PrintResult&)> done) {
    // Has no parent; it deletes itself once the future has finished.
    auto* watcher = new QFutureWatcher<PrintResult>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, guard = QPointer<QObject>(caller), done = std::move(done)] {
                         const PrintResult result = watcher->result();
                         watcher->deleteLater();
                         if (guard)
                             done(result);
                     });
    // Set after connecting, so a future that is already finished still reaches the callback.
    watcher->setFuture(future);
}
