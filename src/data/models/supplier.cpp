#include "data/models/supplier.h"

#include "data/models/row_fields.h"

Supplier Supplier::fromMap(const Row& row) {
    using F = RowFields;
    Supplier s;
    s.id = F::optionalId(row, QStringLiteral("id"));
    s.name = F::requiredText(row, QStringLiteral("name"));
    s.company = F::text(row, QStringLiteral("company"));
    s.phone = F::text(row, QStringLiteral("phone"));
    s.rtn = F::text(row, QStringLiteral("rtn"));
    s.address = F::text(row, QStringLiteral("address"));
    s.note = F::text(row, QStringLiteral("note"));
    return s;
}

Row Supplier::toMap() const {
    Row row;
    if (id)
        row.insert(QStringLiteral("id"), *id);
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("company"), company);
    row.insert(QStringLiteral("phone"), phone);
    row.insert(QStringLiteral("rtn"), rtn);
    row.insert(QStringLiteral("address"), address);
    row.insert(QStringLiteral("note"), note);
    return row;
}
