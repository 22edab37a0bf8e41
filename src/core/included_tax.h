#pragma once

// The ISV held in an amount that includes it, to the cent: what a refund or a
// purchase at `ratePercent` carries. None at a rate of 0 or below.
class IncludedTax {
public:
    static double in(double amount, double ratePercent);
};
