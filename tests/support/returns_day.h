#pragma once

#include "data/models/sale.h"
#include "data/models/sale_return.h"

// The day every page must tell alike: a cash sale of 1,730 (a TV of 1,250
// and a cable of 480) and one of 650 (a radio), through the sales engine at
// the clock's moment; then the TV handed back in cash. 2,380 sold, 1,250
// returned, 1,130 net.
struct ReturnsDay {
    static constexpr double kSold = 2380;
    static constexpr double kReturned = 1250;
    static constexpr double kNet = 1130;

    Sale big;
    Sale small;

    static ReturnsDay sell();
    // The TV of `big` back in cash, at the clock's moment.
    SaleReturn returnTheTv() const;
};
