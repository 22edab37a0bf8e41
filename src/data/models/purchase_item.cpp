/*
 * Adds up purchase lines and turns a line into its row. The columns shared with other bought lines
 * come from boughtColumns, and toMap adds those that only a purchase line has.
 */
#include "data/models/purchase_item.h"

#include "core/cents_total.h"
#include "data/models/row_fields.h"

double PurchaseItem::totalOf(const QList<PurchaseItem>& items) {
    CentsTotal total;
    for (const PurchaseItem& item : items)
        total.add(item.value());
    return total.value();
}

PurchaseItem PurchaseItem::withSerials(const QStringList& numbers) const {
    PurchaseItem copy = *this;
    copy.serials = numbers;
    return copy;
}

Row PurchaseItem::toMap(qint64 purchaseId) const {
    Row row = boughtColumns({{QStringLiteral("purchase_id"), purchaseId}});
    row.insert(QStringLiteral("landed_cost"), landedCost);
    row.insert(QStringLiteral("unit_name"), unitName);
    // Stores factor() and not the raw member, so a unitFactor of 0 or -2 is written as 1.
    row.insert(QStringLiteral("unit_factor"), factor());
    row.insert(QStringLiteral("variant_id"), RowFields::idValue(variantId));
    return row;
}
