#include "data/models/serial.h"

#include "data/models/row_fields.h"

Serial Serial::fromMap(const Row& row) {
    using F = RowFields;
    F::expectTextOrNull(row, QStringLiteral("code"));
    F::expectNumberOrNull(row, QStringLiteral("cost"));
    F::expectNumberOrNull(row, QStringLiteral("purchase_id"));
    F::expectNumberOrNull(row, QStringLiteral("sale_id"));
    Serial s;
    s.id = F::optionalId(row, QStringLiteral("id"));
    s.productId = F::optionalId(row, QStringLiteral("product_id"));
    s.serial = F::text(row, QStringLiteral("serial"));
    s.status = F::text(row, QStringLiteral("status"), kStock);
    s.purchaseRef = F::text(row, QStringLiteral("purchase_ref"));
    s.saleRef = F::text(row, QStringLiteral("sale_ref"));
    s.customer = F::text(row, QStringLiteral("customer"));
    s.note = F::text(row, QStringLiteral("note"));
    s.createdAt = F::optionalMoment(row, QStringLiteral("created_at"));
    s.soldAt = F::optionalMoment(row, QStringLiteral("sold_at"));
    return s;
}
