/*
 * Converts suppliers to and from database rows through one column table, built on first use, so
 * reading and writing share the same mapping.
 */
#include "data/models/supplier.h"

#include "data/models/party_columns.h"

namespace {

const RecordColumns<Supplier>& columns() {
    static const RecordColumns<Supplier> table{
        PartyColumns::head<Supplier>(),
        {
            {"note", &Supplier::note},
        },
    };
    return table;
}

}  // namespace

Supplier Supplier::fromMap(const Row& row) {
    return columns().read(row);
}

Row Supplier::toMap() const {
    return columns().write(*this);
}
