#pragma once

#include "data/models/restock_product.h"

// A product with stock that has not sold for 60 days: the money asleep in it.
// Its last sale is the last ever; none when it never sold.
struct IdleStock : RestockProduct {
    double value = 0;    // stock × cost
    int daysQuiet = 60;  // whole days since the last sale; 60 when it never sold
};
