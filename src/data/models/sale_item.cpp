/*
 * Reads and writes a sale's line and derives its amounts from quantity, price and line discount.
 * Of the three amounts, lineTotal alone is rounded; saving and unitPaid keep full precision.
 */
#include "data/models/sale_item.h"

#include "core/money.h"
#include "data/models/row_fields.h"

SaleItem SaleItem::fromMap(const Row& row) {
    using F = RowFields;
    SaleItem i;
    // The shared columns are read in required mode; the cost below stays unset when its column is
    // absent or NULL.
    i.readDiscounted(row, F::Take::required);
    i.cost = F::optionalNumber(row, QStringLiteral("cost"));
    return i;
}

Row SaleItem::toMap(qint64 saleId, double lineTax) const {
    Row row = storedColumns(
        {
            {QStringLiteral("sale_id"), saleId},
            {QStringLiteral("product_id"), RowFields::idValue(productId)},
        },
        {{QStringLiteral("total"), lineTotal()}, {QStringLiteral("tax"), lineTax}});
    row.insert(QStringLiteral("variant_id"), RowFields::idValue(variantId));
    row.insert(QStringLiteral("promo"), promo);
    row.insert(QStringLiteral("list_price"), listPrice > 0 ? listPrice : price);
    row.insert(QStringLiteral("discount"), discount);
    addPresentation(row);
    // Only when kept, so a line without one is written as a file from before the column takes it.
    if (cost)
        row.insert(QStringLiteral("cost"), Money::roundCents(*cost));
    return row;
}

double SaleItem::lineTotal() const {
    return Money::roundCents(qty * price - discount);
}

double SaleItem::saving() const {
    // A price above the list price counts as no promotion, not as a negative saving. Two units
    // listed at 50, sold at 40 with 5 off the line, save 20 + 5 = 25.
    const double promotion = listPrice > price ? (listPrice - price) * qty : 0;
    return promotion + discount;
}

double SaleItem::unitPaid() const {
    // Two units at 40 with 5 off cost 37.5 each; the test avoids dividing by a zero quantity.
    return qty > 0 ? (price * qty - discount) / qty : price;
}
