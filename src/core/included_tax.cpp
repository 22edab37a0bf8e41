/*
 * Takes the tax out of a gross amount: 115 at 15 percent holds 15.
 */
#include "core/included_tax.h"

#include "core/money.h"

double IncludedTax::in(double amount, double ratePercent) {
    return ratePercent > 0 ? Money::roundCents(amount * ratePercent / (100 + ratePercent)) : 0;
}
