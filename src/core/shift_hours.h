#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The paid time of a work shift. Each takes its moments from the caller, so
// nothing here reads the clock.

// Whole minutes from start to end, in hours; 0 while the shift is open or when
// the end is not after the start.
double shiftHours(const QDateTime& start, const std::optional<QDateTime>& end);

// "0 h", "15 min", "2 h", "7 h 30 min": to the nearest minute, halves up.
QString formatHours(double hours);

// An open shift started more than 14 whole hours before `now`: its owner most
// likely forgot to clock out.
bool shiftLooksForgotten(const QDateTime& start, const std::optional<QDateTime>& end,
                         const QDateTime& now);
