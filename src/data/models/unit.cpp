#include "data/models/unit.h"

#include "data/models/row_fields.h"

Unit Unit::fromMap(const Row& row) {
    return {RowFields::optionalId(row, QStringLiteral("id")),
            RowFields::requiredText(row, QStringLiteral("name")),
            RowFields::text(row, QStringLiteral("abbr"))};
}
