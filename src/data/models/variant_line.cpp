/*
 * Fills a line in place: the shared item columns first, then the optional variant id.
 */
#include "data/models/variant_line.h"

void VariantLine::readVariantLine(const Row& row, RowFields::Take take) {
    readLine(row, take);
    variantId = RowFields::optionalId(row, QStringLiteral("variant_id"));
}
