#include "data/models/quote_item.h"

#include "core/money.h"
#include "data/models/row_fields.h"

QuoteItem QuoteItem::fromMap(const Row& row) {
    using F = RowFields;
    QuoteItem item;
    item.productId = F::optionalId(row, QStringLiteral("product_id"));
    item.code = F::text(row, QStringLiteral("code"));
    item.name = F::text(row, QStringLiteral("name"));
    item.qty = F::number(row, QStringLiteral("qty"));
    item.price = F::number(row, QStringLiteral("price"));
    item.exempt = F::flag(row, QStringLiteral("exempt"));
    return item;
}

Row QuoteItem::toMap(qint64 quoteId) const {
    return {
        {QStringLiteral("quote_id"), quoteId},
        {QStringLiteral("product_id"), RowFields::idValue(productId)},
        {QStringLiteral("code"), code},
        {QStringLiteral("name"), name},
        {QStringLiteral("qty"), qty},
        {QStringLiteral("price"), price},
        {QStringLiteral("total"), Money::roundCents(qty * price)},
        {QStringLiteral("exempt"), RowFields::flagValue(exempt)},
    };
}

SaleItem QuoteItem::toSaleItem() const {
    SaleItem item;
    item.productId = productId;
    item.code = code;
    item.name = name;
    item.qty = qty;
    item.price = price;
    item.exempt = exempt;
    return item;
}
