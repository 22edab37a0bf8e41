#pragma once

#include "data/models/product_profit_row.h"
#include "data/models/sales_group_row.h"
#include "data/models/sales_summary.h"

#include <QList>

// A period's sales as the reports page shows them, read in one go.
struct SalesReport {
    SalesSummary summary;
    QList<SalesGroupRow> byProduct;
    QList<ProductProfitRow> profitByProduct;
    QList<SalesGroupRow> byCategory;
    QList<SalesGroupRow> byBrand;
};
