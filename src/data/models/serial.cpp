#include "data/models/serial.h"

#include "core/date_time_text.h"
#include "data/models/row_fields.h"

namespace {

std::optional<QDateTime> momentOrNone(const Row& row, const QString& column) {
    const QDateTime moment = DateTimeText::parseIsoLocal(RowFields::text(row, column));
    return moment.isValid() ? std::optional(moment) : std::nullopt;
}

}  // namespace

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
    s.createdAt = momentOrNone(row, QStringLiteral("created_at"));
    s.soldAt = momentOrNone(row, QStringLiteral("sold_at"));
    return s;
}
