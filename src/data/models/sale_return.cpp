#include "data/models/sale_return.h"

#include "data/models/row_fields.h"

SaleReturn SaleReturn::fromMap(const Row& row) {
    using F = RowFields;
    SaleReturn r;
    r.readHeader(row, F::Take::required);
    r.saleId = F::integer(row, QStringLiteral("sale_id"));
    r.saleRef = F::text(row, QStringLiteral("sale_ref"));
    r.userId = F::optionalId(row, QStringLiteral("user_id"));
    r.total = F::number(row, QStringLiteral("total"));
    r.reason = F::text(row, QStringLiteral("reason"));
    r.refundMethod = F::text(row, QStringLiteral("refund_method"), QStringLiteral("Efectivo"));
    r.caiNumber = F::text(row, QStringLiteral("cai_number"));
    return r;
}

Row SaleReturn::toMap() const {
    Row row = headerColumns();
    row.insert(QStringLiteral("sale_id"), saleId);
    row.insert(QStringLiteral("sale_ref"), saleRef);
    row.insert(QStringLiteral("user_id"), RowFields::idValue(userId));
    row.insert(QStringLiteral("total"), total);
    row.insert(QStringLiteral("reason"), reason);
    row.insert(QStringLiteral("refund_method"), refundMethod);
    row.insert(QStringLiteral("cai_number"), caiNumber);
    return row;
}
