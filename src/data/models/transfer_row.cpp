#include "data/models/transfer_row.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/models/row_fields.h"

TransferRow TransferRow::fromMap(const Row& row) {
    using F = RowFields;
    TransferRow transfer;
    transfer.id = F::integer(row, QStringLiteral("id"));
    transfer.reference = F::text(row, QStringLiteral("reference"));
    transfer.date = DateTimeText::parseIsoLocal(F::text(row, QStringLiteral("date")));
    if (!transfer.date.isValid())
        transfer.date = Clock::now();
    transfer.direction = F::text(row, QStringLiteral("direction"), kOut);
    transfer.otherCompany = F::text(row, QStringLiteral("other_company"));
    transfer.items = F::integer(row, QStringLiteral("items"));
    transfer.units = F::number(row, QStringLiteral("units"));
    transfer.value = F::number(row, QStringLiteral("value"));
    transfer.userName = F::text(row, QStringLiteral("user_name"));
    transfer.note = F::text(row, QStringLiteral("note"));
    transfer.status = F::text(row, QStringLiteral("status"), kReceived);
    transfer.receivedAt = F::text(row, QStringLiteral("received_at"));
    transfer.receivedBy = F::text(row, QStringLiteral("received_by"));
    transfer.cancelReason = F::text(row, QStringLiteral("cancel_reason"));
    return transfer;
}

qint64 TransferRow::daysInTransit(const QDateTime& now) const {
    return isInTransit() ? DateTimeText::wholeDays(date, now) : 0;
}

QString transferStatusLabel(const QString& status) {
    if (status == TransferRow::kSent)
        return QStringLiteral("En camino");
    if (status == TransferRow::kReceived)
        return QStringLiteral("Recibido");
    if (status == TransferRow::kCancelled)
        return QStringLiteral("Cancelado");
    return status;
}
