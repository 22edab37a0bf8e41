#include "core/date_time_text.h"

#include "core/clock.h"

#include <QRegularExpression>

QString DateTimeText::isoLocal(const QDateTime& moment) {
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString DateTimeText::isoLocalNow() {
    return isoLocal(Clock::now());
}

QString DateTimeText::day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDateTime DateTimeText::parseIsoLocal(const QString& text) {
    // Qt reads at most milliseconds: cut a microsecond fraction down to three digits.
    static const QRegularExpression longFraction(QStringLiteral("(\\.\\d{3})\\d+"));
    QString trimmed = text.trimmed();
    trimmed.replace(longFraction, QStringLiteral("\\1"));
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (parsed.isValid() && parsed.timeSpec() != Qt::LocalTime)
        parsed = parsed.toLocalTime();
    return parsed;
}

qint64 DateTimeText::wholeDays(const QDateTime& from, const QDateTime& to) {
    constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
    return from.secsTo(to) / kSecondsPerDay;
}
