#pragma once

#include "data/models/restock_product.h"

#include <limits>

// A product that runs out soon, by what it really sold in the last 30 days,
// or that is at or under its minimum, with how much to buy. Its last sale is
// the last within the 30 days.
struct BuySuggestion : RestockProduct {
    double minStock = 0;
    double soldPerDay = 0;  // base units sold in the last 30 days, over 30
    // Stock over what it sells a day; infinite when it does not sell.
    double daysLeft = std::numeric_limits<double>::infinity();
    double suggestedQty = 1;  // whole units, at least 1
};
