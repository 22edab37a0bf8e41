/*
 * Totals the valued inventory in one pass over its rows.
 */
#include "data/models/inventory_totals.h"

#include "core/cents_total.h"

InventoryTotals InventoryTotals::of(const QList<InventoryRow>& rows) {
    CentsTotal cost;
    CentsTotal sale;
    for (const InventoryRow& row : rows) {
        // Adds the rounded row value, not stock × cost again: two rows worth 0.333 count as 0.33
        // each and total 0.66, not 0.67.
        cost.add(row.costValue());
        sale.add(row.saleValue());
    }
    return InventoryTotals{cost.value(), sale.value(), static_cast<int>(rows.size())};
}
