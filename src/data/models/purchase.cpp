#include "data/models/purchase.h"

#include "data/models/row_fields.h"

#include <algorithm>

Purchase Purchase::fromMap(const Row& row) {
    using F = RowFields;
    Purchase p;
    p.readHeader(row, F::Take::lenient);
    p.supplier = F::text(row, QStringLiteral("supplier"));
    p.supplierId = F::optionalId(row, QStringLiteral("supplier_id"));
    p.total = F::requiredNumber(row, QStringLiteral("total"));
    p.paid = F::number(row, QStringLiteral("paid"));
    p.status = F::text(row, QStringLiteral("status"), kPaid);
    p.dueDate = F::text(row, QStringLiteral("due_date"));
    p.userId = F::optionalId(row, QStringLiteral("user_id"));
    p.freight = F::number(row, QStringLiteral("freight"));
    return p;
}

Row Purchase::toMap() const {
    Row row = headerColumns();
    row.insert(QStringLiteral("supplier"), supplier);
    row.insert(QStringLiteral("supplier_id"), RowFields::idValue(supplierId));
    row.insert(QStringLiteral("total"), total);
    row.insert(QStringLiteral("paid"), paid);
    row.insert(QStringLiteral("status"), status);
    row.insert(QStringLiteral("due_date"), dueDate);
    row.insert(QStringLiteral("user_id"), RowFields::idValue(userId));
    row.insert(QStringLiteral("freight"), freight);
    return row;
}

double Purchase::balance() const {
    return std::clamp(total - paid, 0.0, std::max(total, 0.0));
}
