/*
 * Reads and writes quote lines and turns one into a sale line.
 */
#include "data/models/quote_item.h"

#include "core/money.h"
#include "data/models/row_fields.h"

QuoteItem QuoteItem::fromMap(const Row& row) {
    using F = RowFields;
    QuoteItem item;
    item.readLine(row, F::Take::lenient);
    return item;
}

Row QuoteItem::toMap(qint64 quoteId) const {
    // The total is worked out afresh at each write: 3 units at 3.333 give 9.999, stored as 10.00.
    return storedColumns(
        {
            {QStringLiteral("quote_id"), quoteId},
            {QStringLiteral("product_id"), RowFields::idValue(productId)},
        },
        {{QStringLiteral("total"), Money::roundCents(qty * price)}});
}

SaleItem QuoteItem::toSaleItem() const {
    SaleItem item;
    // Copies just the ItemLine part; the members SaleItem adds keep their defaults.
    static_cast<ItemLine&>(item) = *this;
    return item;
}
