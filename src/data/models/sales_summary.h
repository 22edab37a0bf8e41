#pragma once

#include "data/models/net_sales.h"

// A period's sales that count (voided ones left out), without tips, and the
// returns dated in it whatever their sale. Every figure is to the cent, as
// the report tabs show it.
struct SalesSummary {
    double gross = 0;  // total − tip
    double discount = 0;
    double tax = 0;
    double tips = 0;
    int count = 0;
    double cost = 0;  // the goods sold at their products' current cost
    double returns = 0;

    // The period's profit before expenses: sales less their returns and ISV,
    // less the cost, from the figures to the cent, so every tab that shows it
    // (summary, profit and loss, profit by product) shows the same amount.
    double grossProfit() const;
    NetSales sold() const { return {gross, count, returns}; }
};
