/*
 * Fills a restock entry from a product row leniently, so a missing number becomes 0 instead of an
 * error.
 */
#include "data/models/restock_product.h"

#include "data/models/row_fields.h"

void RestockProduct::readProduct(const Row& row) {
    using F = RowFields;
    productId = F::integer(row, QStringLiteral("id"));
    code = F::text(row, QStringLiteral("code"));
    name = F::text(row, QStringLiteral("name"));
    const QString stored = F::text(row, QStringLiteral("category"));
    // Covers a missing, NULL or empty category alike, since text() gives an empty string for the
    // first two.
    category = stored.isEmpty() ? QStringLiteral("Sin categoría") : stored;
    cost = F::number(row, QStringLiteral("cost"));
    stock = F::number(row, QStringLiteral("stock"));
    lastSale = F::optionalMoment(row, QStringLiteral("last_sale"));
}
