/*
 * Checks that Clock returns the moment held by a FixedClock while that guard lives, and the
 * computer's time once it is gone. The guard acts on shared state, so it reaches code that never
 * receives it, including other threads.
 */
#include "core/clock.h"
#include "support/fixed_clock.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

TEST(Clock, AFixedMomentIsReadBackToTheMillisecond) {
    const QDateTime moments[] = {
        QDateTime(QDate(2026, 12, 16), QTime(10, 15, 30, 250)),
        QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(2027, 1, 1), QTime(0, 0)),
        QDateTime(QDate(2028, 2, 29), QTime(12, 0)),
    };
    for (const QDateTime& moment : moments) {
        SCOPED_TRACE(moment.toString(Qt::ISODateWithMs).toStdString());
        const FixedClock clock(moment);
        EXPECT_EQ(Clock::now(), moment);
        EXPECT_EQ(Clock::now().timeSpec(), Qt::LocalTime);
        EXPECT_EQ(Clock::today(), moment.date());
        EXPECT_EQ(Clock::time(), moment.time());
    }
}

TEST(Clock, MovesOnlyWhenToldAcrossMidnightAndTheMonth) {
    // One second before midnight on the last day of January, so a single step has to change the
    // day and the month together.
    FixedClock clock(QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59)));
    EXPECT_EQ(Clock::now(), Clock::now());
    clock.advance(1);
    EXPECT_EQ(Clock::now(), QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    clock.set(QDateTime(QDate(2026, 3, 1), QTime(6, 0)));
    EXPECT_EQ(Clock::today(), QDate(2026, 3, 1));
}

TEST(Clock, OtherThreadsReadTheSameFixedMoment) {
    const FixedClock clock(QDateTime(QDate(2026, 6, 30), QTime(23, 59, 59, 500)));
    // Sized up front because each thread writes through a reference to its own slot; growing the
    // vector later would leave those references dangling. The slots are read only after every
    // thread has joined.
    std::vector<QDateTime> seen(8);
    std::vector<std::thread> readers;
    for (QDateTime& slot : seen)
        readers.emplace_back([&slot] { slot = Clock::now(); });
    for (std::thread& reader : readers)
        reader.join();
    for (const QDateTime& moment : seen)
        EXPECT_EQ(moment, clock.now());
}

TEST(Clock, TheComputersClockComesBackWhenTheGuardGoes) {
    QDateTime before;
    {
        const FixedClock clock(QDateTime(QDate(2001, 1, 1), QTime(8, 0)));
        // Read from the system while the guard is still active. A clock stuck in 2001 would fall
        // below this value and fail the check.
        before = QDateTime::currentDateTime();
    }
    const QDateTime read = Clock::now();
    EXPECT_GE(read, before);
    EXPECT_LE(read, QDateTime::currentDateTime());
}
