#pragma once

#include "data/models/inventory_row.h"

#include <QList>

// What the whole stock is worth at cost and at price; a negative stock lowers both.
struct InventoryTotals {
    double costValue = 0;
    double saleValue = 0;
    int items = 0;

    // The sums of the rows' values as they are shown, so the totals line of
    // the valued inventory adds up to its rows to the cent.
    static InventoryTotals of(const QList<InventoryRow>& rows);
};
