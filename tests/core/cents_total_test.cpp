/*
 * Checks that CentsTotal rounds each amount to cents before adding it, so a total agrees with the
 * printed rows.
 */
#include "core/cents_total.h"

#include <QList>

#include <gtest/gtest.h>

TEST(CentsTotal, AddsEachAmountAsItsRowShowsIt) {
    // Three times 1.005 gives 1.01 each and 3.03 in all; rounding the raw sum 3.015 once would
    // give 3.02.
    const struct {
        const char* label;
        QList<double> amounts;
        double total;
    } cases[] = {
        {"half cents each rounded up", {1.005, 1.005, 1.005}, 3.03},
        {"thirds each rounded down", {1.0 / 3, 1.0 / 3, 1.0 / 3}, 0.99},
        {"tenths that binary cannot hold", {0.1, 0.2}, 0.3},
        {"a refund against a sale", {25.825, -10.004}, 15.83},
        {"nothing", {}, 0},
    };
    for (const auto& c : cases) {
        CentsTotal total;
        for (const double amount : c.amounts)
            total.add(amount);
        EXPECT_EQ(total.value(), c.total) << c.label;
    }
    CentsTotal total;
    EXPECT_EQ(total.add(2.675), 2.68) << "what the row prints";
}

TEST(CentsTotal, AnAmountBeyondAnyCountStaysTooLarge) {
    CentsTotal total;
    total.add(1e300);
    EXPECT_GT(total.value(), 1e299);
}
