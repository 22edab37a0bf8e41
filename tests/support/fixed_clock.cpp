/*
 * Overrides the program's clock through static calls and keeps the moment itself, so that
 * advancing adds to it.
 */
#include "support/fixed_clock.h"

#include "core/clock.h"

FixedClock::FixedClock(const QDateTime& moment) {
    set(moment);
}

FixedClock::~FixedClock() {
    Clock::resetForTests();
}

void FixedClock::set(const QDateTime& moment) {
    moment_ = moment;
    Clock::setForTests(moment);
}

void FixedClock::advance(qint64 seconds) {
    set(moment_.addSecs(seconds));
}
