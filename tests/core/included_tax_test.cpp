/*
 * Checks the tax already contained in a gross amount, rounded to cents.
 */
#include "core/included_tax.h"

#include <gtest/gtest.h>

// The tax is amount × rate / (100 + rate): 10 at 15 gives 150 / 115 = 1.304, so 1.30. A negative
// rate counts as none, while a negative amount gives negative tax.
TEST(IncludedTax, IsTheIsvHeldInAnAmountThatIncludesItToTheCent) {
    const struct {
        double amount;
        double rate;
        double isv;
    } cases[] = {
        {115, 15, 15},   {1150, 15, 150}, {10, 15, 1.30}, {118, 18, 18},
        {100, 0, 0},     {100, -5, 0},    {0, 15, 0},     {-115, 15, -15},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(IncludedTax::in(c.amount, c.rate), c.isv) << c.amount << " at " << c.rate;
}
