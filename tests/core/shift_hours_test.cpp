/*
 * Pins how a shift's length is counted, written out and judged too long. Lengths are cut to whole
 * minutes, while the text form rounds hours to the nearest minute, so the two have to agree on the
 * same shift.
 */
#include "core/shift_hours.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kStart(QDate(2026, 3, 2), QTime(8, 0));

// Negative arguments give a time before the start: after(-1, 0) is 07:00.
QDateTime after(int hours, int minutes, int seconds = 0) {
    return kStart.addSecs(hours * 3600 + minutes * 60 + seconds);
}

}  // namespace

TEST(ShiftHours, CountsWholeMinutesAndNothingForAnOpenOrBackwardShift) {
    const struct {
        const char* label;
        std::optional<QDateTime> end;
        double expected;
    } cases[] = {
        {"seconds are dropped", after(7, 59, 59), 479 / 60.0},
        {"whole hours", after(8, 0), 8},
        {"open", std::nullopt, 0},
        {"end before start", after(-1, 0), 0},
        {"under a minute", after(0, 0, 59), 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(shiftHours(kStart, c.end), c.expected) << c.label;
    // 28,799 seconds count as 479 minutes; rounding the fraction 479 / 60 must bring back 7 h 59
    // min.
    EXPECT_EQ(formatHours(shiftHours(kStart, after(7, 59, 59))), "7 h 59 min");
}

TEST(ShiftHours, FormatsToTheNearestMinute) {
    const struct {
        double hours;
        const char* expected;
    } cases[] = {
        {0.25, "15 min"}, {2, "2 h"},    {7.5, "7 h 30 min"}, {8.05, "8 h 3 min"},
        {0, "0 h"},       {-1.5, "0 h"}, {59.5 / 60, "1 h"},  {qQNaN(), "0 h"},
    };
    // Rounding comes before the split into hours: 59.5 minutes become 60 and read "1 h", not "60
    // min". Negative hours and NaN read as zero.
    for (const auto& c : cases)
        EXPECT_EQ(formatHours(c.hours), QString::fromLatin1(c.expected)) << c.hours;
}

TEST(ShiftHours, AnOpenShiftLooksForgottenAfterFourteenWholeHours) {
    EXPECT_FALSE(shiftLooksForgotten(kStart, std::nullopt, after(14, 0)));
    // 14:00:59 is still 840 whole minutes; the limit is passed at 841.
    EXPECT_FALSE(shiftLooksForgotten(kStart, std::nullopt, after(14, 0, 59)));
    EXPECT_TRUE(shiftLooksForgotten(kStart, std::nullopt, after(14, 1)));
    EXPECT_TRUE(shiftLooksForgotten(kStart, std::nullopt, after(14, 30)));
    EXPECT_FALSE(shiftLooksForgotten(kStart, after(20, 0), after(30, 0))) << "closed";
}
