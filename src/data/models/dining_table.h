#pragma once

#include "data/models/column_record.h"
#include "db/row.h"

#include <QString>

#include <optional>

// A table of the dining room, one row of `dining_tables`. Tables are archived,
// never deleted.
struct DiningTable : ColumnRecord<DiningTable> {
    std::optional<qint64> id;
    QString name;
    QString zone;  // empty for none
    int seats = 4;
    int sort = 0;  // position on the floor
    bool active = true;

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<DiningTable>& columns();
};
