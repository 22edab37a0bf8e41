/*
 * Checks that stored ISO text is read into a local QDateTime with millisecond precision, and that
 * empty or unreadable text gives an invalid one.
 */
#include "core/date_time_text.h"

#include <QDateTime>

#include <gtest/gtest.h>

// Extra digits are cut, not rounded: rounding 23:59:59.999999 would move the moment into the next
// day.
TEST(DateTimeTextParse, ReadsStoredMomentsToTheMillisecond) {
    const QDateTime morning(QDate(2026, 3, 5), QTime(10, 15, 30, 123));
    const struct {
        const char* label;
        QString text;
        QDateTime read;
    } cases[] = {
        {"milliseconds", QStringLiteral("2026-03-05T10:15:30.123"), morning},
        {"microseconds cut", QStringLiteral("2026-03-05T10:15:30.123456"), morning},
        {"blanks around", QStringLiteral("  2026-03-05T10:15:30.123 "), morning},
        {"no fraction", QStringLiteral("2026-03-05T10:15:30"),
         QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30))},
        {"short fraction", QStringLiteral("2026-03-05T10:15:30.5"),
         QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30, 500))},
        {"last moment of a day", QStringLiteral("2026-03-05T23:59:59.999999"),
         QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999))},
        {"in UTC, read as local",
         QStringLiteral("2026-03-05T10:15:30.123456Z"),
         QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30, 123), Qt::UTC).toLocalTime()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QDateTime read = DateTimeText::parseIsoLocal(c.text);
        EXPECT_EQ(read, c.read);
        // QDateTime compares moments, so a UTC result would equal the expected local one; the time
        // spec needs its own check.
        EXPECT_EQ(read.timeSpec(), Qt::LocalTime);
    }
    EXPECT_FALSE(DateTimeText::parseIsoLocal(QString()).isValid());
    EXPECT_FALSE(DateTimeText::parseIsoLocal(QStringLiteral("ayer")).isValid());
}
