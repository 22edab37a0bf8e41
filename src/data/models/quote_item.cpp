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
    Row row = lineColumns({
        {QStringLiteral("quote_id"), quoteId},
        {QStringLiteral("product_id"), RowFields::idValue(productId)},
    });
    row.insert(QStringLiteral("total"), Money::roundCents(qty * price));
    row.insert(QStringLiteral("exempt"), RowFields::flagValue(exempt));
    return row;
}

SaleItem QuoteItem::toSaleItem() const {
    SaleItem item;
    static_cast<ItemLine&>(item) = *this;
    return item;
}
