#include "data/models/layaway.h"

#include "core/money.h"
#include "data/models/row_fields.h"

#include <algorithm>

Layaway Layaway::fromMap(const Row& row) {
    using F = RowFields;
    Layaway layaway;
    layaway.readHeader(row, F::Take::lenient);
    layaway.customerId = F::optionalId(row, QStringLiteral("customer_id"));
    layaway.userId = F::optionalId(row, QStringLiteral("user_id"));
    layaway.total = F::number(row, QStringLiteral("total"));
    layaway.paid = F::number(row, QStringLiteral("paid"));
    layaway.status = F::text(row, QStringLiteral("status"), kOpen);
    layaway.saleId = F::optionalId(row, QStringLiteral("sale_id"));
    layaway.note = F::text(row, QStringLiteral("note"));
    layaway.closedAt = F::text(row, QStringLiteral("closed_at"));
    return layaway;
}

Row Layaway::toMap() const {
    Row row = headerColumns();
    row.insert(QStringLiteral("customer_id"), RowFields::idValue(customerId));
    row.insert(QStringLiteral("user_id"), RowFields::idValue(userId));
    row.insert(QStringLiteral("total"), total);
    row.insert(QStringLiteral("paid"), paid);
    row.insert(QStringLiteral("status"), status);
    row.insert(QStringLiteral("sale_id"), RowFields::idValue(saleId));
    row.insert(QStringLiteral("note"), note);
    row.insert(QStringLiteral("closed_at"), closedAt);
    return row;
}

double Layaway::balance() const {
    if (!(total > 0))
        return 0;
    return std::clamp(total - paid, 0.0, total);
}

double Layaway::progress() const {
    if (!(total > 0))
        return 0;
    return std::clamp(paid / total, 0.0, 1.0);
}

bool Layaway::readyToDeliver() const {
    return isOpen() && paid + Money::kPaidTolerance >= total;
}
