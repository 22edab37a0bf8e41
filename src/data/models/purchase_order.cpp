#include "data/models/purchase_order.h"

#include "data/models/row_fields.h"

PurchaseOrder PurchaseOrder::fromMap(const Row& row) {
    using F = RowFields;
    PurchaseOrder order;
    order.readHeader(row, F::Take::required);
    order.supplierId = F::optionalId(row, QStringLiteral("supplier_id"));
    order.supplierName = F::text(row, QStringLiteral("supplier_name"));
    order.total = F::number(row, QStringLiteral("total"));
    order.status = F::text(row, QStringLiteral("status"), kOpen);
    order.expectedDate = F::text(row, QStringLiteral("expected_date"));
    order.note = F::text(row, QStringLiteral("note"));
    order.userId = F::optionalId(row, QStringLiteral("user_id"));
    order.purchaseId = F::optionalId(row, QStringLiteral("purchase_id"));
    return order;
}

Row PurchaseOrder::toMap() const {
    Row row = headerColumns();
    row.insert(QStringLiteral("supplier_id"), RowFields::idValue(supplierId));
    row.insert(QStringLiteral("supplier_name"), supplierName);
    row.insert(QStringLiteral("total"), total);
    row.insert(QStringLiteral("status"), status);
    row.insert(QStringLiteral("expected_date"), expectedDate);
    row.insert(QStringLiteral("note"), note);
    row.insert(QStringLiteral("user_id"), RowFields::idValue(userId));
    row.insert(QStringLiteral("purchase_id"), RowFields::idValue(purchaseId));
    return row;
}
