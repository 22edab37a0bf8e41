/*
 * Turns a returned line into its row, computing the total from quantity and price at write time
 * because the line does not carry one.
 */
#include "data/models/return_item.h"

#include "core/money.h"
#include "data/models/row_fields.h"

double ReturnItem::lineTotal() const {
    return Money::roundCents(qty * price);
}

Row ReturnItem::toMap(qint64 returnId, qint64 saleId) const {
    Row row = storedColumns(
        {
            {QStringLiteral("return_id"), returnId},
            {QStringLiteral("sale_id"), saleId},
            {QStringLiteral("product_id"), RowFields::idValue(productId)},
        },
        {{QStringLiteral("total"), lineTotal()}});
    // An unset variant is written as NULL, not as 0.
    row.insert(QStringLiteral("variant_id"), RowFields::idValue(variantId));
    addPresentation(row);
    return row;
}
