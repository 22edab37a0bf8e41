/*
 * Builds a variant value from its row's columns, given in the order the struct declares its
 * fields.
 */
#include "data/models/variant_value.h"

#include "data/models/row_fields.h"

VariantValue VariantValue::fromMap(const Row& row) {
    return {RowFields::integer(row, QStringLiteral("id")),
            RowFields::requiredText(row, QStringLiteral("value"))};
}
