#pragma once

enum class MarginHealth { loss, thin, ok, unknown };

// How a price stands against its cost and the margin the business aims for.
class Margin {
public:
    // Points below the target that still count as healthy.
    static constexpr double kSlack = 5;

    // unknown without a price, loss when the cost reaches the price, thin when
    // the margin falls more than 5 points short of the target, else ok (also
    // when no target is set).
    static MarginHealth health(double cost, double price, double targetPercent);
};
