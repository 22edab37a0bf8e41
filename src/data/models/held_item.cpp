#include "data/models/held_item.h"

#include "data/models/row_fields.h"

HeldItem HeldItem::fromMap(const Row& row) {
    using F = RowFields;
    HeldItem i;
    i.id = F::optionalId(row, QStringLiteral("id"));
    i.productId = F::optionalId(row, QStringLiteral("product_id"));
    i.variantId = F::optionalId(row, QStringLiteral("variant_id"));
    i.code = F::text(row, QStringLiteral("code"));
    i.name = F::text(row, QStringLiteral("name"));
    i.qty = F::number(row, QStringLiteral("qty"));
    i.price = F::number(row, QStringLiteral("price"));
    i.exempt = F::flag(row, QStringLiteral("exempt"));
    i.note = F::text(row, QStringLiteral("note"));
    i.unitId = F::optionalId(row, QStringLiteral("unit_id"));
    i.unitName = F::text(row, QStringLiteral("unit_name"));
    i.unitFactor = F::number(row, QStringLiteral("unit_factor"), 1);
    i.serial = F::text(row, QStringLiteral("serial"));
    i.listPrice = F::number(row, QStringLiteral("list_price"));
    i.discount = F::number(row, QStringLiteral("discount"));
    i.promo = F::text(row, QStringLiteral("promo"));
    return i;
}

SaleItem HeldItem::toSaleItem() const {
    SaleItem item;
    item.productId = productId;
    item.code = code;
    item.name = name;
    item.qty = qty;
    item.price = price;
    item.exempt = exempt;
    item.variantId = variantId;
    item.promo = promo;
    item.listPrice = listPrice;
    item.discount = discount;
    item.unitName = unitName;
    item.unitFactor = unitFactor;
    item.serial = serial;
    return item;
}
