#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent>

#include <functional>
#include <memory>
#include <utility>

// Runs `work` on a worker thread and hands its result to `done` on the
// thread of `context`, unless `context` is gone by then. For what waits on
// the network or an external program, so the UI thread never does. `work`
// must not throw and must own everything it uses.
template <typename T>
void runInBackground(QObject* context, std::function<T()> work, std::function<void(T)> done) {
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         done(watcher->result());
                     });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

// Puts `fresh` where `held` was and frees what it held on a worker: freeing a
// large catalogue holds a thread for tens of milliseconds.
template <typename T>
void replaceFreeingOnWorker(T& held, T fresh) {
    QThreadPool::globalInstance()->start(
        [old = std::make_shared<T>(std::exchange(held, std::move(fresh)))] {});
}
