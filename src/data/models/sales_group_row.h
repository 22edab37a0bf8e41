#pragma once

#include <QString>

// The sold lines of one product (code and name), category or brand. Revenue
// carries the sale's discount spread over its lines, so the rows add up to
// the sales' totals without tips.
struct SalesGroupRow {
    QString key;
    QString label;
    double qty = 0;  // in the presentations sold
    double revenue = 0;
    double tax = 0;
    double cost = 0;
};
