#pragma once

#include "data/models/sale_item.h"

#include <optional>

// One line of a layaway, also the line a caller hands to
// `LayawayRepository::create`: a product, or one of its variants, at the
// unit price agreed, ISV included.
struct LayawayItem : ItemLine {
    std::optional<qint64> variantId;  // none for a plain product line

    static LayawayItem fromMap(const Row& row);
    Row toMap(qint64 layawayId) const;
    // The line as the delivery's sale carries it: no presentation, promotion,
    // discount or serial.
    SaleItem toSaleItem() const;
};
