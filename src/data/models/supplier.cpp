#include "data/models/supplier.h"

#include "data/models/party_columns.h"

Supplier Supplier::fromMap(const Row& row) {
    Supplier s;
    PartyColumns::read(row, s);
    s.note = RowFields::text(row, QStringLiteral("note"));
    return s;
}

Row Supplier::toMap() const {
    Row row = PartyColumns::write(*this);
    row.insert(QStringLiteral("note"), note);
    return row;
}
