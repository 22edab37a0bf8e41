#include "data/models/return_item.h"

#include "core/money.h"
#include "data/models/row_fields.h"

double ReturnItem::lineTotal() const {
    return Money::roundCents(qty * price);
}

Row ReturnItem::toMap(qint64 returnId, qint64 saleId) const {
    return {
        {QStringLiteral("return_id"), returnId},
        {QStringLiteral("sale_id"), saleId},
        {QStringLiteral("product_id"), RowFields::idValue(productId)},
        {QStringLiteral("code"), code},
        {QStringLiteral("name"), name},
        {QStringLiteral("qty"), qty},
        {QStringLiteral("price"), price},
        {QStringLiteral("total"), lineTotal()},
        {QStringLiteral("exempt"), RowFields::flagValue(exempt)},
        {QStringLiteral("variant_id"), RowFields::idValue(variantId)},
        {QStringLiteral("unit_name"), unitName},
        {QStringLiteral("unit_factor"), unitFactor > 0 ? unitFactor : 1.0},
        {QStringLiteral("serial"), serial},
    };
}
