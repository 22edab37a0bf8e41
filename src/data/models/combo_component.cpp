/*
 * Builds a combo component from its row, field by field.
 */
#include "data/models/combo_component.h"

#include "data/models/row_fields.h"

ComboComponent ComboComponent::fromMap(const Row& row) {
    using F = RowFields;
    ComboComponent c;
    c.productId = F::optionalId(row, QStringLiteral("product_id"));
    c.code = F::requiredText(row, QStringLiteral("code"));
    c.name = F::requiredText(row, QStringLiteral("name"));
    // The fallback is 1, the same quantity a new component starts with.
    c.qty = F::number(row, QStringLiteral("qty"), 1);
    return c;
}
