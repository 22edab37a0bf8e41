#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>
#include <functional>

// Delivers events until `ready` holds, as the program does while work that
// ends on the event loop finishes; false when `limit` passes first. It sleeps
// until the next event rather than spinning, and wakes at least every few
// milliseconds to look at the clock.
inline bool processEventsUntil(const std::function<bool()>& ready,
                               std::chrono::milliseconds limit = std::chrono::minutes(2)) {
    using namespace std::chrono_literals;
    const QDeadlineTimer deadline(limit);
    QTimer wake;
    wake.start(20ms);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}
