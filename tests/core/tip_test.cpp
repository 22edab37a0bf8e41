/*
 * Checks the money arithmetic of tips and the points earned from a total. A suggested tip is a
 * percentage of a base; applying a tip then yields total, tax and subtotal rounded to the cent.
 */
#include "core/tip.h"
#include "core/loyalty_config.h"

#include <gtest/gtest.h>

TEST(Tip, CalcularSuggestsThePercentToTheCent) {
    const struct {
        double base, rate, expected;
    } cases[] = {{200, 10, 20}, {200, 0, 0}, {0, 10, 0}, {33.33, 10, 3.33}, {-50, 10, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Tip::calcular(c.base, c.rate), c.expected) << c.base << " " << c.rate;
}

// The subtotal is what the rounded total leaves once the rounded tax (and an
// untaxed tip) are out, so an invoice always adds up to the cent.
TEST(Tip, AplicarKeepsAnUntaxedTipOutsideSubtotalAndTax) {
    // A taxed tip has its tax inside: 10 at 15 % holds 1.30, so tax is 16.30 and subtotal 125 -
    // 16.30 = 108.70. Untaxed, the tip is taken out too: 125 - 15 - 10 = 100. A negative tip
    // counts as zero. Rounding 251.433 - 32.7956 directly would give 218.64, a cent more than
    // 251.43 - 32.80.
    const struct {
        bool taxed;
        double amount, tax, tip, rate;
        double total, expectedTax, subtotal, expectedTip;
    } cases[] = {
        {false, 115, 15, 10, 15, 125, 15, 100, 10},
        {true, 115, 15, 10, 15, 125, 16.30, 108.70, 10},
        {true, 115, 15, 10, 0, 125, 15, 110, 10},
        {false, 115, 15, 0, 15, 115, 15, 100, 0},
        {true, 115.004, 15, -5, 15, 115, 15, 100, 0},
        {false, 100.005, 13.0449, 0, 15, 100.01, 13.04, 86.97, 0},
        {false, 251.433, 32.7956, 0, 15, 251.43, 32.80, 218.63, 0},
        {false, 251.433, 32.7956, 5, 15, 256.43, 32.80, 218.63, 5},
    };
    for (const auto& c : cases) {
        const TipResult r = Tip::aplicar(c.taxed, c.amount, c.tax, c.tip, c.rate);
        EXPECT_DOUBLE_EQ(r.total, c.total) << c.amount << " tip " << c.tip;
        EXPECT_DOUBLE_EQ(r.tax, c.expectedTax) << c.amount << " tip " << c.tip;
        EXPECT_DOUBLE_EQ(r.subtotal, c.subtotal) << c.amount << " tip " << c.tip;
        EXPECT_DOUBLE_EQ(r.tip, c.expectedTip) << c.amount << " tip " << c.tip;
    }
}

TEST(LoyaltyConfig, EarnsWholePointsOfTheTotal) {
    LoyaltyConfig config;
    // Points are cut, not rounded: 99.99 is a cent short of the tenth.
    EXPECT_EQ(config.pointsFor(99.99), 9);
    EXPECT_EQ(config.pointsFor(0), 0);
    config.earnPer = 0.1;
    EXPECT_EQ(config.pointsFor(30), 300) << "a decimal multiple earns its last point";
    // Zero per point means no points are earned, rather than a division by zero.
    config.earnPer = 0;
    EXPECT_EQ(config.pointsFor(500), 0);
}
