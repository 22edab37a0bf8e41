#include "data/models/layaway_item.h"

#include "data/models/row_fields.h"

LayawayItem LayawayItem::fromMap(const Row& row) {
    LayawayItem item;
    item.readVariantLine(row, RowFields::Take::lenient);
    return item;
}

Row LayawayItem::toMap(qint64 layawayId) const {
    Row row = lineColumns({
        {QStringLiteral("layaway_id"), layawayId},
        {QStringLiteral("product_id"), RowFields::idValue(productId)},
        {QStringLiteral("variant_id"), RowFields::idValue(variantId)},
    });
    row.insert(QStringLiteral("exempt"), RowFields::flagValue(exempt));
    return row;
}

SaleItem LayawayItem::toSaleItem() const {
    SaleItem item;
    static_cast<VariantLine&>(item) = *this;
    return item;
}
