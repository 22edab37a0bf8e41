#include "data/models/category.h"

#include "data/models/row_fields.h"

Category Category::fromMap(const Row& row) {
    return {RowFields::optionalId(row, QStringLiteral("id")),
            RowFields::requiredText(row, QStringLiteral("name")),
            RowFields::text(row, QStringLiteral("icon"))};
}
