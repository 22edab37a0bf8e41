/*
 * Grades a price by its margin, taken as a percentage of the price and not of the cost.
 */
#include "core/margin.h"

MarginHealth Margin::health(double cost, double price, double targetPercent) {
    if (!(price > 0))
        return MarginHealth::unknown;
    if (cost >= price)
        return MarginHealth::loss;
    const double margin = (price - cost) * 100 / price;
    // Cost 80 and price 100 give 20, still ok for a target of 25.
    if (!(targetPercent > 0) || margin >= targetPercent - kSlack)
        return MarginHealth::ok;
    return MarginHealth::thin;
}
