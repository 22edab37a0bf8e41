#pragma once

#include "data/models/record_columns.h"
#include "db/row.h"

// A record a query reads back and never writes as it is (a register, a
// serial, a report line), mapped from its row by its column table alone. The
// record names itself (`struct Serial : ColumnRow<Serial>`) and declares
// `static const RecordColumns<Serial>& columns();`, which its source defines.
template <typename Record>
struct ColumnRow {
    // A new record with every column of the table read from `row`.
    static Record fromMap(const Row& row) { return Record::columns().read(row); }
};
