#pragma once

// The company's loyalty scheme: points earned per money spent, the value of
// a point when redeemed and the balance needed before redeeming.
struct LoyaltyConfig {
    bool enabled = false;
    double earnPer = 10;
    double pointValue = 1;
    int minRedeem = 0;

    // Whole points that a sale of `total` earns.
    int pointsFor(double total) const;
};
