#include "data/models/brand.h"

#include "data/models/row_fields.h"

Brand Brand::fromMap(const Row& row) {
    return {RowFields::optionalId(row, QStringLiteral("id")),
            RowFields::requiredText(row, QStringLiteral("name"))};
}
