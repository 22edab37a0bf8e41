/*
 * Pins two helpers through tables of values: one picks a round top for a chart axis, the other
 * shortens numbers to a few characters.
 */
#include "core/chart_scale.h"
#include "core/compact_number.h"

#include <gtest/gtest.h>

TEST(ChartScale, TopsTheAxisAtOneTwoOrFiveTimesAPowerOfTen) {
    // Zero and negative values fall back to 1000. An exact step stays as it is, so 5000 gives
    // 5000, while 5001 moves on to 10000.
    const struct {
        double highest, top;
    } cases[] = {
        {0, 1000},       {-40, 1000},    {0.5, 0.5},   {7, 10},      {1500, 2000},     {4800, 5000},
        {5001, 10000},   {1, 1},         {2, 2},       {5, 5},       {10, 10},         {100, 100},
        {1000, 1000},    {2000, 2000},   {5000, 5000}, {0.1, 0.1},   {0.2, 0.2},       {1e6, 1e6},
        {1000.01, 2000}, {999.99, 1000}, {3400, 5000}, {0.05, 0.05}, {123456, 200000},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ChartScale::niceMax(c.highest), c.top) << c.highest;
}

TEST(CompactNumber, ShortensThousandsAndMillions) {
    // The unit is chosen after rounding: 999950 would read 1000K and so becomes 1M, while 999499
    // stays 999K. One decimal is kept below ten, as in 7.3 against 73.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},          {734, "734"},      {7.34, "7.3"},    {0.5, "0.5"},     {73.4, "73"},
        {999.95, "1K"},    {1000, "1K"},      {1250, "1.3K"},   {1150, "1.2K"},   {3750, "3.8K"},
        {12500, "13K"},    {250, "250"},      {750, "750"},     {999499, "999K"}, {999950, "1M"},
        {2500000, "2.5M"}, {12345678, "12M"}, {-1250, "-1.3K"}, {-0.01, "0"},     {100000, "100K"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompactNumber::text(c.value), QString::fromUtf8(c.text)) << c.value;
}
