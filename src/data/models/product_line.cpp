/*
 * Reads and writes the product part that document lines have in common.
 */
#include "data/models/product_line.h"

void ProductLine::readProduct(const Row& row, RowFields::Take take) {
    using F = RowFields;
    // Read as optional and without `take`, since a line may name goods that have no product id.
    productId = F::optionalId(row, QStringLiteral("product_id"));
    code = F::text(row, QStringLiteral("code"), take);
    name = F::text(row, QStringLiteral("name"), take);
    qty = F::number(row, QStringLiteral("qty"), take);
}

Row ProductLine::productColumns(Row leading) const {
    // product_id is not added here: the caller must already have put it in `leading`.
    leading.insert(QStringLiteral("code"), code);
    leading.insert(QStringLiteral("name"), name);
    leading.insert(QStringLiteral("qty"), qty);
    return leading;
}
