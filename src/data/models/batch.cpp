/*
 * Ties a batch's columns to its fields and grades the batch by the days left to its expiry.
 */
#include "data/models/batch.h"

#include "data/models/record_columns.h"

const RecordColumns<Batch>& Batch::columns() {
    static const RecordColumns<Batch> table{
        {"id", &Batch::id, ColumnRule::whenSet},
        {"product_id", &Batch::productId},
        {"code", &Batch::code},
        {"name", &Batch::name, ColumnRule::required},
        {"qty", &Batch::qty},
        {"expiry", &Batch::expiry, ColumnRule::required},
        {"note", &Batch::note},
        {"created_at", &Batch::createdAt, ColumnRule::required},
    };
    return table;
}

QDate Batch::expiryDate() const {
    return QDate::fromString(expiry, Qt::ISODate);
}

qint64 Batch::daysLeft(const QDate& today) const {
    // QDate::daysTo gives 0 when either date is invalid, so an expiry that is not a date counts as
    // today.
    return today.daysTo(expiryDate());
}

ExpiryStatus Batch::status(int alertDays, const QDate& today) const {
    const qint64 left = daysLeft(today);
    if (left < 0)
        return ExpiryStatus::expired;
    // With alertDays at 30, a batch with 0 to 30 days left is soon and one with 31 is ok.
    return left > alertDays ? ExpiryStatus::ok : ExpiryStatus::soon;
}
