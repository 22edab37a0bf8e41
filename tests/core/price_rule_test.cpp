/*
 * Tests the two steps of a price change: PriceRule::rounded brings a value to cents and then to a
 * step, and PriceRule::next works out a new price by mode and gives none when the price would stay
 * as it is.
 */
#include "core/price_rule.h"

#include <gtest/gtest.h>

TEST(PriceRule, RoundsToCentsThenToTheStepHalvesAwayFromZero) {
    const struct {
        const char* label;
        double value;
        PriceRounding rounding;
        double expected;
    } cases[] = {
        {"half to 0.50", 2.25, PriceRounding::toHalf, 2.5},
        {"half to unit", 12.5, PriceRounding::toUnit, 13},
        {"half to five", 7.5, PriceRounding::toFive, 10},
        {"25 + 15 % in binary", 25.0 * (1 + 15 / 100.0), PriceRounding::toHalf, 29},
        {"45 − 30 % in binary", 45.0 * (1 - 30 / 100.0), PriceRounding::toUnit, 32},
        {"to cents", 25.74, PriceRounding::none, 25.74},
        {"decimal tie to cents", 2.675, PriceRounding::none, 2.68},
        {"below half a step", 12.49, PriceRounding::toFive, 10},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PriceRule::rounded(c.value, c.rounding), c.expected) << c.label;
}

TEST(PriceRule, NextValueByModeOrNoneWhenNothingChanges) {
    const struct {
        const char* label;
        PriceMode mode;
        PriceRounding rounding;
        double old, cost, v;
        std::optional<double> expected;
    } cases[] = {
        {"+10 % to unit", PriceMode::increasePercent, PriceRounding::toUnit, 23.40, 0, 10, 26},
        {"+10 % unrounded", PriceMode::increasePercent, PriceRounding::none, 23.40, 0, 10, 25.74},
        {"−100 % keeps the old", PriceMode::decreasePercent, PriceRounding::none, 50, 0, 100,
         std::nullopt},
        {"margin 30 % on 70", PriceMode::marginOnCost, PriceRounding::none, 80, 70, 30, 100},
        {"margin without cost", PriceMode::marginOnCost, PriceRounding::none, 80, 0, 30,
         std::nullopt},
        {"margin of 100 % keeps the old", PriceMode::marginOnCost, PriceRounding::none, 80, 70, 100,
         std::nullopt},
        {"margin of 100 % rounds the old", PriceMode::marginOnCost, PriceRounding::toUnit, 80.4, 70,
         150, 80},
        {"−5 on 4 keeps the old", PriceMode::addAmount, PriceRounding::none, 4, 0, -5,
         std::nullopt},
        {"under half a cent", PriceMode::addAmount, PriceRounding::none, 10.001, 0, 0.002,
         std::nullopt},
        {"−5 on 10", PriceMode::addAmount, PriceRounding::none, 10, 0, -5, 5},
        {"not a number typed", PriceMode::increasePercent, PriceRounding::none, 10, 0, qQNaN(),
         std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> next = PriceRule::next(c.mode, c.rounding, c.old, c.cost, c.v);
        // Stops before the values are read, because c.expected is dereferenced below whenever next
        // has a value.
        ASSERT_EQ(next.has_value(), c.expected.has_value()) << c.label;
        if (next) {
            EXPECT_DOUBLE_EQ(*next, *c.expected) << c.label;
        }
    }
}
