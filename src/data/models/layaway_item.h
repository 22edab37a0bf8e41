#pragma once

#include "data/models/sale_item.h"
#include "data/models/variant_line.h"

// One line of a layaway, also the line a caller hands to
// `LayawayRepository::create`: a product, or one of its variants, at the
// unit price agreed, ISV included.
struct LayawayItem : VariantLine {
    static LayawayItem fromMap(const Row& row);
    Row toMap(qint64 layawayId) const;
    // The line as the delivery's sale carries it: no presentation, promotion,
    // discount or serial.
    SaleItem toSaleItem() const;
};
