#pragma once

#include "data/models/net_sales.h"

// A period's sales that count (voided ones left out), without tips, and the
// returns dated in it whatever their sale.
struct SalesSummary {
    double gross = 0;  // total − tip
    double discount = 0;
    double tax = 0;
    double tips = 0;
    int count = 0;
    double cost = 0;  // the goods sold at their products' current cost
    double returns = 0;

    NetSales sold() const { return {gross, count, returns}; }
};
