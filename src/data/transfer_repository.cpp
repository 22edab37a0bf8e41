/*
 * Selects transfers by status alone, so outgoing and incoming ones come back in one list, sorted
 * by date.
 */
#include "data/transfer_repository.h"

#include "data/db/app_exec.h"
#include "data/models/row_fields.h"

QList<TransferRow> TransferRepository::inTransit() const {
    return RowFields::mapAll<TransferRow>(
        db().rawQuery(QStringLiteral("SELECT * FROM transfers WHERE status = ? ORDER BY date ASC"),
                      {TransferRow::kSent}));
}
