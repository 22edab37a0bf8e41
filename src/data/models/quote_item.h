#pragma once

#include "data/models/sale_item.h"

// One line of a quote: the product as it was quoted and the unit price
// offered, ISV included.
struct QuoteItem : ItemLine {
    // The stored line total is never read back; only a stored 1 is exempt.
    static QuoteItem fromMap(const Row& row);
    // The row of `quote_items`, its total qty × price to the cent.
    Row toMap(qint64 quoteId) const;
    // The line as the sale it becomes carries it: no variant, presentation,
    // promotion, discount or serial.
    SaleItem toSaleItem() const;
};
