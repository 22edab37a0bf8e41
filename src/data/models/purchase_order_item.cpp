/*
 * Reads and writes a purchase order line with BoughtLine's helpers, adding the order's id on
 * writing.
 */
#include "data/models/purchase_order_item.h"

PurchaseOrderItem PurchaseOrderItem::fromMap(const Row& row) {
    PurchaseOrderItem item;
    item.readBought(row);
    return item;
}

Row PurchaseOrderItem::toMap(qint64 orderId) const {
    return boughtColumns({{QStringLiteral("order_id"), orderId}});
}
