#include "data/models/purchase_order_item.h"

#include "core/money.h"
#include "data/models/row_fields.h"

double PurchaseOrderItem::value() const {
    return Money::roundCents(qty * cost);
}

PurchaseOrderItem PurchaseOrderItem::fromMap(const Row& row) {
    using F = RowFields;
    PurchaseOrderItem item;
    item.productId = F::optionalId(row, QStringLiteral("product_id"));
    item.code = F::text(row, QStringLiteral("code"));
    item.name = F::text(row, QStringLiteral("name"));
    item.qty = F::number(row, QStringLiteral("qty"));
    item.cost = F::number(row, QStringLiteral("cost"));
    return item;
}

Row PurchaseOrderItem::toMap(qint64 orderId) const {
    return {
        {QStringLiteral("order_id"), orderId},
        {QStringLiteral("product_id"), RowFields::idValue(productId)},
        {QStringLiteral("code"), code},
        {QStringLiteral("name"), name},
        {QStringLiteral("qty"), qty},
        {QStringLiteral("cost"), cost},
        {QStringLiteral("total"), value()},
    };
}
