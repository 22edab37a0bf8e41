/*
 * Maps a transfer's row to its fields, one column name per member, and derives two things from the
 * status: the days on the road and a Spanish label.
 */
#include "data/models/transfer_row.h"

#include "core/date_time_text.h"
#include "data/models/record_columns.h"

const RecordColumns<TransferRow>& TransferRow::columns() {
    // Built on the first call and shared by later ones. The rule for a missing date applies to
    // `date` alone; `received_at` is held as text, so it is not parsed here.
    static const RecordColumns<TransferRow> table{
        {"id", &TransferRow::id},
        {"reference", &TransferRow::reference},
        {"date", &TransferRow::date, ColumnRule::nowWhenMissing},
        {"direction", &TransferRow::direction},
        {"other_company", &TransferRow::otherCompany},
        {"items", &TransferRow::items},
        {"units", &TransferRow::units},
        {"value", &TransferRow::value},
        {"user_name", &TransferRow::userName},
        {"note", &TransferRow::note},
        {"status", &TransferRow::status},
        {"received_at", &TransferRow::receivedAt},
        {"received_by", &TransferRow::receivedBy},
        {"cancel_reason", &TransferRow::cancelReason},
    };
    return table;
}

qint64 TransferRow::daysInTransit(const QDateTime& now) const {
    // The status decides before the date does: a received or cancelled transfer gives 0 however
    // old its date is.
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
