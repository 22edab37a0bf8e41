/*
 * Measures shifts in whole elapsed minutes and words hours for display. Paid time and the
 * forgotten-shift test share the same minute count, so leftover seconds affect neither.
 */
#include "core/shift_hours.h"

#include <cmath>

namespace {

constexpr qint64 kMsecsPerMinute = 60 * 1000;
constexpr qint64 kForgottenAfterHours = 14;

qint64 wholeMinutes(const QDateTime& from, const QDateTime& to) {
    return from.msecsTo(to) / kMsecsPerMinute;
}

}  // namespace

double shiftHours(const QDateTime& start, const std::optional<QDateTime>& end) {
    if (!end)
        return 0;
    const qint64 minutes = wholeMinutes(start, *end);
    return minutes > 0 ? minutes / 60.0 : 0;
}

QString formatHours(double hours) {
    // The negated test also catches NaN, and infinity must not reach the integer cast below.
    if (!(hours > 0) || !std::isfinite(hours))
        return QStringLiteral("0 h");
    // Rounding the total before splitting it turns 1.999 hours into "2 h" and not "1 h 60 min".
    const auto minutes = static_cast<qint64>(std::round(hours * 60));
    const qint64 h = minutes / 60;
    const qint64 rest = minutes % 60;
    if (h == 0)
        return QString::number(rest) + QStringLiteral(" min");
    if (rest == 0)
        return QString::number(h) + QStringLiteral(" h");
    return QString::number(h) + QStringLiteral(" h ") + QString::number(rest) +
           QStringLiteral(" min");
}

bool shiftLooksForgotten(const QDateTime& start, const std::optional<QDateTime>& end,
                         const QDateTime& now) {
    if (end)
        return false;
    // Exactly 14 hours is not yet forgotten; 14 hours and 1 minute is.
    return wholeMinutes(start, now) / 60.0 > kForgottenAfterHours;
}
