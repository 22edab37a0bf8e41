#pragma once

#include <QString>

#include <optional>

// How a bulk price change computes each product's new value (v is the number
// the user typed).
enum class PriceMode {
    increasePercent,  // old × (1 + v / 100)
    decreasePercent,  // old × (1 − v / 100)
    addAmount,        // old + v
    marginOnCost,     // cost / (1 − v / 100), so v % of the new value is margin
};

// The step the new value is rounded to, halves away from zero.
enum class PriceRounding { none, toUnit, toHalf, toFive };

// The arithmetic of a bulk price change, one product at a time.
class PriceRule {
public:
    static QString label(PriceMode mode);
    static QString label(PriceRounding rounding);

    // The value before rounding; a margin of 100 % or more keeps the old value.
    static double raw(PriceMode mode, double old, double cost, double v);
    // To the cent first, so a value meant in decimal is not tipped by its
    // binary form (25.00 + 15 % is a hair below 28.75), then to the step.
    static double rounded(double value, PriceRounding rounding);
    // The new value, or none when it would not change the old one by half a
    // cent or more. A result of 0 or less keeps the old value.
    static std::optional<double> next(PriceMode mode, PriceRounding rounding, double old,
                                      double cost, double v);
};
