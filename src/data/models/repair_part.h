#pragma once

#include "data/models/column_record.h"
#include "db/row.h"

#include <QString>

#include <optional>

// A part used on a repair. One with a product or a code leaves the stock
// when it is added ("taken"); a loose part bought outside the catalogue
// never touches stock.
struct RepairPart : ColumnRecord<RepairPart> {
    std::optional<qint64> id;
    std::optional<qint64> productId;
    QString code;
    QString name;
    double qty = 1;
    double cost = 0;   // what one unit cost the business
    double price = 0;  // what one unit is charged, ISV included
    bool taken = false;

    // Its row after the repair's id, column by column; only a stored 1 is taken.
    static const RecordColumns<RepairPart>& columns();
    // The row for the repair; `id` only when it is set.
    Row toMap(qint64 repairId) const;
    RepairPart copyWith(bool isTaken) const;
    // Names a product or has a code: it comes out of stock.
    bool fromStock() const;
};
