#pragma once

#include "printing/print_result.h"

#include <QFuture>
#include <QObject>
#include <QThreadPool>

#include <functional>

// The one print worker: jobs that wait on a socket or the spooler run here,
// one at a time and in the order given, so the copies of one ticket never
// interleave with another ticket's.
class PrintQueue {
public:
    static PrintQueue& instance();

    QFuture<PrintResult> run(std::function<PrintResult()> job);

    // Hands the result to `done` on the calling (UI) thread, but only while
    // `caller` still exists; a caller closed meanwhile gets nothing.
    static void whenDone(const QFuture<PrintResult>& future, QObject* caller,
                         std::function<void(const PrintResult&)> done);

private:
    PrintQueue();

    QThreadPool worker_;
};
