#include "core/date_time_text.h"

#include "core/clock.h"

QString DateTimeText::isoLocal(const QDateTime& moment) {
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString DateTimeText::isoLocalNow() {
    return isoLocal(Clock::now());
}

QString DateTimeText::day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

namespace {

// Qt reads at most milliseconds: a longer fraction (microseconds) is cut to
// three digits. Every stored moment passes here, so no pattern is run on it.
QString withMillisecondsAtMost(QString text) {
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text;
    qsizetype end = point + 1;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    if (end - point - 1 > 3)
        text.remove(point + 4, end - point - 4);
    return text;
}

}  // namespace

QDateTime DateTimeText::parseIsoLocal(const QString& text) {
    QDateTime parsed = QDateTime::fromString(withMillisecondsAtMost(text.trimmed()),
                                             Qt::ISODateWithMs);
    if (parsed.isValid() && parsed.timeSpec() != Qt::LocalTime)
        parsed = parsed.toLocalTime();
    return parsed;
}

qint64 DateTimeText::wholeDays(const QDateTime& from, const QDateTime& to) {
    constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
    return from.secsTo(to) / kSecondsPerDay;
}
