#include "data/models/layaway_item.h"

#include "data/models/row_fields.h"

LayawayItem LayawayItem::fromMap(const Row& row) {
    using F = RowFields;
    LayawayItem item;
    item.productId = F::optionalId(row, QStringLiteral("product_id"));
    item.variantId = F::optionalId(row, QStringLiteral("variant_id"));
    item.code = F::text(row, QStringLiteral("code"));
    item.name = F::text(row, QStringLiteral("name"));
    item.qty = F::number(row, QStringLiteral("qty"));
    item.price = F::number(row, QStringLiteral("price"));
    item.exempt = F::flag(row, QStringLiteral("exempt"));
    return item;
}

Row LayawayItem::toMap(qint64 layawayId) const {
    return {
        {QStringLiteral("layaway_id"), layawayId},
        {QStringLiteral("product_id"), RowFields::idValue(productId)},
        {QStringLiteral("variant_id"), RowFields::idValue(variantId)},
        {QStringLiteral("code"), code},
        {QStringLiteral("name"), name},
        {QStringLiteral("qty"), qty},
        {QStringLiteral("price"), price},
        {QStringLiteral("exempt"), RowFields::flagValue(exempt)},
    };
}

SaleItem LayawayItem::toSaleItem() const {
    SaleItem item;
    item.productId = productId;
    item.variantId = variantId;
    item.code = code;
    item.name = name;
    item.qty = qty;
    item.price = price;
    item.exempt = exempt;
    return item;
}
