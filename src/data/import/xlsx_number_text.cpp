#include "data/import/xlsx_number_text.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace {

constexpr double kLargestDigits = 1e15;
constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
// In the 1900 system Excel counts a 29 February 1900 that never was, as
// Lotus 1-2-3 did: it is day 60, and every later day is one more than a
// plain count from 31 December 1899 gives.
constexpr qint64 kFakeLeapDay = 60;

QString dayText(qint64 days, bool dates1904) {
    if (dates1904)
        return QDate(1904, 1, 1).addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    if (days == kFakeLeapDay)
        return QStringLiteral("1900-02-29");
    const qint64 plainDays = days > kFakeLeapDay ? days - 1 : days;
    return QDate(1899, 12, 31).addDays(plainDays).toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

QString XlsxNumberText::number(double value, int zeroDigits) {
    if (std::trunc(value) == value && std::fabs(value) < kLargestDigits) {
        const QString digits =
            QStringLiteral("%1").arg(std::llabs(qint64(value)), zeroDigits, 10, QLatin1Char('0'));
        return value < 0 ? u'-' + digits : digits;
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString XlsxNumberText::date(double serial, bool dates1904, bool withTime) {
    // 2958465 is 31 December 9999 in the 1900 system, the last day Excel shows.
    if (!(serial >= 0 && serial < 2958466))
        return {};
    const qint64 seconds = std::llround(serial * kSecondsPerDay);
    const qint64 days = seconds / kSecondsPerDay;
    const int secondOfDay = int(seconds % kSecondsPerDay);
    const QString day = dayText(days, dates1904);
    if (day.isEmpty() || day.size() != 10)
        return {};
    if (!withTime && secondOfDay == 0)
        return day;
    return day + QLatin1Char(' ') +
           QTime::fromMSecsSinceStartOfDay(secondOfDay * 1000).toString(QStringLiteral("HH:mm:ss"));
}
