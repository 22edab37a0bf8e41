#include "data/stock/transfer_repository.h"

#include "data/models/row_fields.h"
#include "db/app_exec.h"

QList<TransferRow> TransferRepository::inTransit() const {
    return RowFields::mapAll<TransferRow>(
        db().rawQuery(QStringLiteral("SELECT * FROM transfers WHERE status = ? ORDER BY date ASC"),
                      {TransferRow::kSent}));
}
