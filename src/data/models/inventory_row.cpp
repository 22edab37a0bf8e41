/*
 * Values one product's stock at cost and at price, each result rounded to cents.
 */
#include "data/models/inventory_row.h"

#include "core/money.h"

double InventoryRow::costValue() const {
    return Money::roundCents(stock * cost);
}

double InventoryRow::saleValue() const {
    return Money::roundCents(stock * price);
}
