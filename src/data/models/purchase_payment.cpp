/*
 * Builds the row for one supplier payment; the caller gives the purchase and the moment, which is
 * stored as local ISO text.
 */
#include "data/models/purchase_payment.h"

#include "core/date_time_text.h"

Row PurchasePayment::toMap(qint64 purchaseId, const QDateTime& moment) const {
    return {
        {QStringLiteral("purchase_id"), purchaseId},
        {QStringLiteral("date"), DateTimeText::isoLocal(moment)},
        {QStringLiteral("method"), method},
        {QStringLiteral("amount"), amount},
        {QStringLiteral("note"), note},
    };
}
