/*
 * Keeps dated batches in one table and counts those that need attention. Nothing is cached here:
 * the alert period is read from the stored setting at each count, so a changed period applies from
 * the next one.
 */
#include "data/catalogue/batch_repository.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

namespace {
const QString kBatches = QStringLiteral("batches");
const QString kAlertDaysKey = QStringLiteral("expiry_days");
}  // namespace

QList<Batch> BatchRepository::all() const {
    return RowFields::mapAll<Batch>(
        db().rawQuery(QStringLiteral("SELECT * FROM batches ORDER BY expiry ASC")));
}

Batch BatchRepository::create(const QString& code, const QString& expiry, const QString& name,
                              std::optional<qint64> productId, double qty) const {
    Batch batch;
    batch.productId = productId;
    batch.code = code;
    batch.name = name;
    batch.qty = qty;
    batch.expiry = expiry;
    batch.createdAt = Clock::now();
    // The map is built before the id is known; the id that the insert returns then completes the
    // record for the caller.
    batch.id = db().insert(kBatches, batch.toMap());
    return batch;
}

void BatchRepository::updateQty(qint64 id, double qty) const {
    db().update(kBatches, {{QStringLiteral("qty"), qty}}, QStringLiteral("id = ?"), {id});
}

void BatchRepository::remove(qint64 id) const {
    db().remove(kBatches, QStringLiteral("id = ?"), {id});
}

int BatchRepository::alertDays() const {
    return AppMeta::getInt(db(), kAlertDaysKey, kDefaultAlertDays);
}

void BatchRepository::setAlertDays(int days) const {
    AppMeta::set(db(), kAlertDaysKey, QString::number(days));
}

BatchRepository::AlertCounts BatchRepository::alertCounts(const QDate& today) const {
    // "yyyy-MM-dd" text sorts as the dates do.
    const QString first = DateTimeText::day(today);
    // Both ends belong to the window: with 30 days, a batch expiring today or 30 days from now is
    // soon, yesterday's is expired, and one 31 days away is in neither count.
    const QString last = DateTimeText::day(today.addDays(alertDays()));
    // A comparison yields 1 or 0, so SUM counts the matches; over an empty table SUM is NULL,
    // which COALESCE turns into 0.
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT COALESCE(SUM(expiry < ?), 0) AS expired, "
                       "COALESCE(SUM(expiry >= ? AND expiry <= ?), 0) AS soon FROM batches"),
        {first, first, last});
    if (rows.isEmpty())
        return {};
    return {rows.first().toInt(QStringLiteral("expired")),
            rows.first().toInt(QStringLiteral("soon"))};
}
