#pragma once

#include "data/models/sales_group_row.h"

#include <QString>

// What one product sold left once its ISV and its current cost are out.
struct ProductProfitRow {
    QString code;
    QString name;
    double qty = 0;
    double revenue = 0;
    double cost = 0;
    double base = 0;  // revenue without ISV
    double profit = 0;
    double margin = 0;  // percent of the base; 0 without a base

    static ProductProfitRow of(const SalesGroupRow& sold);
};
