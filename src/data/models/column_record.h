#pragma once

#include "data/models/record_columns.h"
#include "db/row.h"

// A record read from and written to its row by its column table alone. The
// record names itself (`struct Quote : DocumentHeader, ColumnRecord<Quote>`)
// and declares `static const RecordColumns<Quote>& columns();`, which its
// source defines with the table; the mapping both ways comes from here.
template <typename Record>
struct ColumnRecord {
    // A new record with every column of the table read from `row`.
    static Record fromMap(const Row& row) { return Record::columns().read(row); }
    // The columns the table writes, in its order: a `whenSet` id only when it is set.
    Row toMap() const { return Record::columns().write(static_cast<const Record&>(*this)); }

    // Holds nothing: a record compared member by member stays comparable.
    bool operator==(const ColumnRecord&) const = default;
};
