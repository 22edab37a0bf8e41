/*
 * Converts a layaway line from and to its row, and into the sale line used at delivery.
 */
#include "data/models/layaway_item.h"

#include "data/models/row_fields.h"

LayawayItem LayawayItem::fromMap(const Row& row) {
    LayawayItem item;
    item.readVariantLine(row, RowFields::Take::lenient);
    return item;
}

Row LayawayItem::toMap(qint64 layawayId) const {
    return storedColumns({
        {QStringLiteral("layaway_id"), layawayId},
        {QStringLiteral("product_id"), RowFields::idValue(productId)},
        {QStringLiteral("variant_id"), RowFields::idValue(variantId)},
    });
}

SaleItem LayawayItem::toSaleItem() const {
    SaleItem item;
    // Assigns only the VariantLine part, so what SaleItem adds to it keeps the values of a new
    // item.
    static_cast<VariantLine&>(item) = *this;
    return item;
}
