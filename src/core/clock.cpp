/*
 * Serves the current moment from one atomic value: while it holds the sentinel, reads go to the
 * system clock, otherwise to the stored milliseconds.
 */
#include "core/clock.h"

#include <atomic>
#include <limits>

namespace {

constexpr qint64 kSystemClock = std::numeric_limits<qint64>::min();

// The stopped moment in milliseconds since the epoch, or kSystemClock.
std::atomic<qint64> fixedMsecs{kSystemClock};

}  // namespace

QDateTime Clock::now() {
    // Loaded once, so a reset between the comparison and the conversion cannot turn the sentinel
    // into a date.
    const qint64 fixed = fixedMsecs.load(std::memory_order_acquire);
    return fixed == kSystemClock ? QDateTime::currentDateTime()
                                 : QDateTime::fromMSecsSinceEpoch(fixed);
}

QDate Clock::today() {
    return now().date();
}

QTime Clock::time() {
    return now().time();
}

void Clock::setForTests(const QDateTime& moment) {
    Q_ASSERT(moment.isValid());
    fixedMsecs.store(moment.toMSecsSinceEpoch(), std::memory_order_release);
}

void Clock::resetForTests() {
    fixedMsecs.store(kSystemClock, std::memory_order_release);
}
