/*
 * Rounds each amount to cents, sums whole cents and divides only on reading.
 */
#include "core/cents_total.h"

#include "core/money.h"

#include <cmath>

double CentsTotal::add(double amount) {
    const double rounded = Money::roundCents(amount);
    // The product can miss a whole number by a binary hair.
    cents_ += std::round(rounded * 100);
    return rounded;
}

double CentsTotal::value() const {
    return cents_ / 100;
}
