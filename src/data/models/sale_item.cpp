#include "data/models/sale_item.h"

#include "core/money.h"
#include "data/models/row_fields.h"

SaleItem SaleItem::fromMap(const Row& row) {
    using F = RowFields;
    SaleItem i;
    i.productId = F::optionalId(row, QStringLiteral("product_id"));
    i.code = F::requiredText(row, QStringLiteral("code"));
    i.name = F::requiredText(row, QStringLiteral("name"));
    i.qty = F::requiredNumber(row, QStringLiteral("qty"));
    i.price = F::requiredNumber(row, QStringLiteral("price"));
    i.exempt = F::flag(row, QStringLiteral("exempt"));
    i.variantId = F::optionalId(row, QStringLiteral("variant_id"));
    i.promo = F::text(row, QStringLiteral("promo"));
    i.listPrice = F::number(row, QStringLiteral("list_price"));
    i.discount = F::number(row, QStringLiteral("discount"));
    i.unitName = F::text(row, QStringLiteral("unit_name"));
    i.unitFactor = F::number(row, QStringLiteral("unit_factor"), 1);
    i.serial = F::text(row, QStringLiteral("serial"));
    if (F::present(row, QStringLiteral("cost")))
        i.cost = F::number(row, QStringLiteral("cost"));
    return i;
}

Row SaleItem::toMap(qint64 saleId, double lineTax) const {
    Row row{
        {QStringLiteral("sale_id"), saleId},
        {QStringLiteral("product_id"), RowFields::idValue(productId)},
        {QStringLiteral("code"), code},
        {QStringLiteral("name"), name},
        {QStringLiteral("qty"), qty},
        {QStringLiteral("price"), price},
        {QStringLiteral("total"), lineTotal()},
        {QStringLiteral("tax"), lineTax},
        {QStringLiteral("exempt"), RowFields::flagValue(exempt)},
        {QStringLiteral("variant_id"), RowFields::idValue(variantId)},
        {QStringLiteral("promo"), promo},
        {QStringLiteral("list_price"), listPrice > 0 ? listPrice : price},
        {QStringLiteral("discount"), discount},
        {QStringLiteral("unit_name"), unitName},
        {QStringLiteral("unit_factor"), unitFactor > 0 ? unitFactor : 1.0},
        {QStringLiteral("serial"), serial},
    };
    // Only when kept, so a line without one is written as a file from before the column takes it.
    if (cost)
        row.insert(QStringLiteral("cost"), Money::roundCents(*cost));
    return row;
}

double SaleItem::lineTotal() const {
    return Money::roundCents(qty * price - discount);
}

double SaleItem::saving() const {
    const double promotion = listPrice > price ? (listPrice - price) * qty : 0;
    return promotion + discount;
}

double SaleItem::unitPaid() const {
    return qty > 0 ? (price * qty - discount) / qty : price;
}
