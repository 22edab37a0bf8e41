/*
 * Sets the process's time zone before building the local moment, and undoes clock and zone in
 * reverse order.
 */
#include "support/honduras_clock.h"

#include <time.h>

namespace {

void useZone(const std::optional<QByteArray>& zone) {
    if (zone)
        qputenv("TZ", *zone);
    else
        qunsetenv("TZ");
    // Makes the C library take up the changed TZ.
    tzset();
}

}  // namespace

HondurasClock::HondurasClock(const QDate& day, const QTime& time) {
    if (qEnvironmentVariableIsSet("TZ"))
        previousZone_ = qgetenv("TZ");
    useZone(QByteArray("America/Tegucigalpa"));
    clock_.emplace(at(day, time));
}

HondurasClock::~HondurasClock() {
    clock_.reset();
    useZone(previousZone_);
}
