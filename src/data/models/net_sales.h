#pragma once

#include "core/money.h"

// A period's sales that count (voided ones left out, tips too: a tip is no
// sale) and the money of the returns dated in it, whatever their sale.
struct NetSales {
    double sold = 0;
    int count = 0;
    double returned = 0;

    double net() const { return Money::roundCents(sold - returned); }
};
