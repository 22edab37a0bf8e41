#pragma once

#include <QDateTime>
#include <QString>

// The text forms in which dates and times are stored: local ISO-8601 with
// milliseconds and no zone ("2026-12-16T06:14:33.123"), days as "yyyy-MM-dd".
class DateTimeText {
public:
    static QString isoLocal(const QDateTime& moment);
    static QString isoLocalNow();
    static QString day(const QDate& date);
    // Reads the stored form (a longer fraction is accepted); invalid when it does not parse.
    static QDateTime parseIsoLocal(const QString& text);
    // The elapsed time in whole days of 24 hours, cut towards zero; negative
    // when `to` lies before `from`.
    static qint64 wholeDays(const QDateTime& from, const QDateTime& to);
};
