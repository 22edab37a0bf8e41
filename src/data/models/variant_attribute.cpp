/*
 * Builds a variant attribute from its id and name columns, leaving the value list empty.
 */
#include "data/models/variant_attribute.h"

#include "data/models/row_fields.h"

VariantAttribute VariantAttribute::fromMap(const Row& row) {
    return {RowFields::integer(row, QStringLiteral("id")),
            RowFields::requiredText(row, QStringLiteral("name")),
            {}};
}
