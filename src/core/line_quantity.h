#pragma once

#include <QString>

#include <optional>

// How much of one product a line may carry. More than this is a slip (of the
// keyboard or of a pasted text), never a shop's order, and it would make
// amounts that no longer add up.
class LineQuantity {
public:
    static constexpr double kMax = 10000;

    // The Spanish sentence that refuses `qty`, or none when a line may carry
    // it. Infinity and NaN are refused too.
    static std::optional<QString> refusalOf(double qty);
};
