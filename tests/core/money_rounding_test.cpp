/*
 * Checks rounding to cents where binary floating point is most likely to betray it: very large
 * amounts, decimal ties that have no exact double, and values that are not numbers. Whole cents
 * are compared exactly, without tolerance, both as a number and as plain text. Ties must follow
 * the decimal figure a person would read, not the binary value stored.
 */
#include "core/money.h"

#include <QString>

#include <gtest/gtest.h>

#include <limits>
#include <random>

// Whole cents stay exactly what they are, from a cent to a trillion lempiras:
// rounding must never add a cent to a large amount.
TEST(MoneyRounding, EveryWholeCentStaysAsItIs) {
    // The expected text is built from integers alone, so it cannot share a rounding error with the
    // code under test: 105 cents give "1.05". A failed ASSERT leaves just this lambda, and the
    // loops go on.
    const auto expectKept = [](qint64 cents) {
        const double amount = static_cast<double>(cents) / 100.0;
        ASSERT_EQ(Money::roundCents(amount), amount) << cents << " cents";
        ASSERT_EQ(
            Money::plain(amount),
            QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')))
            << cents << " cents";
    };
    for (qint64 cents = 1; cents <= 200'000; ++cents)
        expectKept(cents);
    // The fixed seed repeats the same run, so a failing amount can be found again.
    std::mt19937_64 random(16);
    std::uniform_int_distribution<qint64> anyCents(1, 100'000'000'000'000LL);
    for (int i = 0; i < 200'000; ++i)
        expectKept(anyCents(random));
    // Around powers of ten the number of digits changes, as from 99.99 to 100.00, where a wrong
    // carry would show. The last power is 10^14 cents, a trillion lempiras.
    for (qint64 power = 100; power <= 100'000'000'000'000LL; power *= 10) {
        expectKept(power - 1);
        expectKept(power);
        expectKept(power + 1);
    }
}

TEST(MoneyRounding, LargeAmountsShowTheirOwnCents) {
    const struct {
        const char* label;
        double amount;
        const char* shown;
    } cases[] = {
        {"five million", 5'000'000, "L 5,000,000.00"},
        {"fifty million", 50'000'000, "L 50,000,000.00"},
        {"nine digits", 123'456'789, "L 123,456,789.00"},
        {"nine digits and a tie", 123'456'789.125, "L 123,456,789.13"},
        {"a trillion less a cent", 999'999'999'999.99, "L 999,999,999,999.99"},
        {"a trillion", 1e12, "L 1,000,000,000,000.00"},
        {"a negative million", -1'000'000.01, "-L 1,000,000.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::format(c.amount), c.shown) << c.label;
}

TEST(MoneyRounding, DecimalTiesGoAwayFromZero) {
    const struct {
        const char* label;
        double amount;
        double expected;
    } cases[] = {
        {"1.005", 1.005, 1.01},
        {"2.675", 2.675, 2.68},
        {"-2.675", -2.675, -2.68},
        {"-12.5", -12.5, -12.50},
        {"0.005", 0.005, 0.01},
        {"-0.005", -0.005, -0.01},
        {"0.0049", 0.0049, 0},
        {"5,000,000.005", 5'000'000.005, 5'000'000.01},
        {"5,000,000.004", 5'000'000.004, 5'000'000.00},
        {"123,456,789.125", 123'456'789.125, 123'456'789.13},
        {"123,456,789.124", 123'456'789.124, 123'456'789.12},
        {"a product just below a tie", 0.5 * 2.01, 1.01},
        {"a sum that is not a tie", 0.1 + 0.2, 0.3},
        {"3.9 × 64.47", 3.9 * 64.47, 251.43},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::roundCents(c.amount), c.expected) << c.label;
}

TEST(MoneyRounding, NoNumberRoundsToZero) {
    // NaN and infinity become 0 instead of spreading through later sums.
    EXPECT_EQ(Money::roundCents(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Money::roundCents(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(Money::format(-0.0), "L 0.00");
}
