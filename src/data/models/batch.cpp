#include "data/models/batch.h"

#include "core/date_time_text.h"
#include "data/models/row_fields.h"

Batch Batch::fromMap(const Row& row) {
    using F = RowFields;
    Batch b;
    b.id = F::optionalId(row, QStringLiteral("id"));
    b.productId = F::optionalId(row, QStringLiteral("product_id"));
    b.code = F::text(row, QStringLiteral("code"));
    b.name = F::requiredText(row, QStringLiteral("name"));
    b.qty = F::number(row, QStringLiteral("qty"));
    b.expiry = F::requiredText(row, QStringLiteral("expiry"));
    b.note = F::text(row, QStringLiteral("note"));
    b.createdAt = F::requiredMoment(row, QStringLiteral("created_at"));
    return b;
}

Row Batch::toMap() const {
    Row row = RowFields::keyed(id);
    row.insert(QStringLiteral("product_id"), productId ? QVariant(*productId) : QVariant());
    row.insert(QStringLiteral("code"), code);
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("qty"), qty);
    row.insert(QStringLiteral("expiry"), expiry);
    row.insert(QStringLiteral("note"), note);
    row.insert(QStringLiteral("created_at"), DateTimeText::isoLocal(createdAt));
    return row;
}

QDate Batch::expiryDate() const {
    return QDate::fromString(expiry, Qt::ISODate);
}

qint64 Batch::daysLeft(const QDate& today) const {
    return today.daysTo(expiryDate());
}

ExpiryStatus Batch::status(int alertDays, const QDate& today) const {
    const qint64 left = daysLeft(today);
    if (left < 0)
        return ExpiryStatus::expired;
    return left > alertDays ? ExpiryStatus::ok : ExpiryStatus::soon;
}
