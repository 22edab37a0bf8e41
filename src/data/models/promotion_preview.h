#pragma once

#include "data/models/product.h"

// What a promotion would do to one product, before it is saved.
struct PromotionPreview {
    Product product;
    double before = 0;  // the product's price
    double after = 0;   // "nxm": what N units cost; otherwise the promotional unit price
    double units = 0;   // N for "nxm", else 0

    // Sold below what it cost (N units against N times the cost for "nxm").
    bool belowCost() const {
        return product.cost > 0 && after < product.cost * (units > 0 ? units : 1);
    }
};
