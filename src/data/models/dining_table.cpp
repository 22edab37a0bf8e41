#include "data/models/dining_table.h"

#include "data/models/row_fields.h"

DiningTable DiningTable::fromMap(const Row& row) {
    using F = RowFields;
    DiningTable t;
    t.id = F::optionalId(row, QStringLiteral("id"));
    t.name = F::text(row, QStringLiteral("name"));
    t.zone = F::text(row, QStringLiteral("zone"));
    t.seats = static_cast<int>(F::integer(row, QStringLiteral("seats"), 4));
    t.sort = static_cast<int>(F::integer(row, QStringLiteral("sort")));
    t.active = F::integer(row, QStringLiteral("active"), 1) == 1;
    return t;
}

Row DiningTable::toMap() const {
    Row row = RowFields::keyed(id);
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("zone"), zone);
    row.insert(QStringLiteral("seats"), qint64(seats));
    row.insert(QStringLiteral("sort"), qint64(sort));
    row.insert(QStringLiteral("active"), RowFields::flagValue(active));
    return row;
}
