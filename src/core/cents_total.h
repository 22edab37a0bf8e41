#pragma once

#include <functional>

// A column of money added as it is shown: each amount rounded to the cent
// before it counts, the sum kept in whole cents, so a total line is exactly
// the sum of the rows printed above it.
class CentsTotal {
public:
    // Counts the amount and gives it back rounded to the cent, as its row shows it.
    double add(double amount);
    double value() const;

    // The total of `amountOf` (a function or a member) over `items`, each
    // amount counted to the cent.
    template <typename Items, typename AmountOf>
    static double of(const Items& items, AmountOf amountOf) {
        CentsTotal total;
        for (const auto& item : items)
            total.add(std::invoke(amountOf, item));
        return total.value();
    }

private:
    // Whole cents in a double: exact far beyond any shop's money, and an
    // amount too large for any count still reads as too large, never wraps.
    double cents_ = 0;
};
