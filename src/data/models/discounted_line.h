#pragma once

#include "data/models/presented_line.h"

// A line as the cart rang it up: the promotion that set its price, the list
// price it had without it and the discount taken off the whole line.
struct DiscountedLine : PresentedLine {
    QString promo;
    double listPrice = 0;
    double discount = 0;

    // The presented columns and these.
    void readDiscounted(const Row& row, RowFields::Take take);
};
