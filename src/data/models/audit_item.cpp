#include "data/models/audit_item.h"

#include "data/models/row_fields.h"

#include <cmath>

AuditItem AuditItem::fromMap(const Row& row) {
    using F = RowFields;
    F::requiredNumber(row, QStringLiteral("product_id"));
    F::expectNumberOrNull(row, QStringLiteral("counted"));
    AuditItem item;
    item.id = F::optionalId(row, QStringLiteral("id"));
    item.productId = F::integer(row, QStringLiteral("product_id"));
    item.code = F::text(row, QStringLiteral("code"));
    item.name = F::text(row, QStringLiteral("name"));
    item.category = F::text(row, QStringLiteral("category"));
    item.unit = F::text(row, QStringLiteral("unit"));
    item.location = F::text(row, QStringLiteral("location"));
    item.systemQty = F::number(row, QStringLiteral("system_qty"));
    item.counted = F::optionalNumber(row, QStringLiteral("counted"));
    item.cost = F::number(row, QStringLiteral("cost"));
    item.note = F::text(row, QStringLiteral("note"));
    return item;
}

double AuditItem::difference() const {
    if (!counted)
        return 0;
    const double difference = *counted - systemQty;
    return std::abs(difference) <= kTolerance ? 0 : difference;
}
