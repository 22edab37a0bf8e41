/*
 * Derives a product's profit and margin from its sales group.
 */
#include "data/models/product_profit_row.h"

ProductProfitRow ProductProfitRow::of(const SalesGroupRow& sold) {
    ProductProfitRow row;
    row.code = sold.key;
    row.name = sold.label;
    row.qty = sold.qty;
    row.revenue = sold.revenue;
    row.cost = sold.cost;
    // Revenue 115 with 15 of tax and a cost of 60 gives a base of 100, a profit of 40 and a margin
    // of 40.
    row.base = sold.revenue - sold.tax;
    row.profit = row.base - sold.cost;
    row.margin = row.base > 0 ? row.profit / row.base * 100 : 0;
    return row;
}
