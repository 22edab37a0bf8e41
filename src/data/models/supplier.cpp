#include "data/models/supplier.h"

#include "data/models/party_columns.h"

Supplier Supplier::fromMap(const Row& row) {
    Supplier s;
    s.id = RowFields::optionalId(row, QStringLiteral("id"));
    PartyColumns::read(row, s);
    s.note = RowFields::text(row, QStringLiteral("note"));
    return s;
}

Row Supplier::toMap() const {
    Row row = RowFields::keyed(id);
    PartyColumns::write(*this, row);
    row.insert(QStringLiteral("note"), note);
    return row;
}
