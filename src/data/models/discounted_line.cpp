/*
 * Adds the promotion, list price and discount to what the presented line reads.
 */
#include "data/models/discounted_line.h"

void DiscountedLine::readDiscounted(const Row& row, RowFields::Take take) {
    using F = RowFields;
    // The take mode reaches only these columns.
    readPresented(row, take);
    promo = F::text(row, QStringLiteral("promo"));
    listPrice = F::number(row, QStringLiteral("list_price"));
    discount = F::number(row, QStringLiteral("discount"));
}
