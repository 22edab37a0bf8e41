/*
 * Works out what a cart line charges and how it is identified, from its product and the optional
 * variant and presentation. The most specific part that has a value wins: the presentation, then
 * the variant, then the product. The constructor settles the starting price, and toSaleItem later
 * flattens the line into the form the sale stores.
 */
#include "selling/cart_line.h"

#include "core/money.h"

#include <QStringList>

CartLine::CartLine(Product product, std::optional<ProductVariant> variant,
                   std::optional<ProductUnit> unit, double qty, std::optional<double> price,
                   bool manualPrice, QString serial)
    : product(std::move(product)),
      variant(std::move(variant)),
      unit(std::move(unit)),
      qty(qty),
      manualPrice(manualPrice),
      serial(std::move(serial)) {
    // Set in the body because defaultPrice reads `product`, `variant` and `unit`, which must be
    // initialised first. `this->` is needed since the parameter hides the field.
    this->price = price.value_or(defaultPrice());
}

// A presentation of factor 12 over a unit price of 10 costs 120, unless it has its own price, say
// 100, which is then used as it stands.
double CartLine::defaultPrice() const {
    const double unitPrice = variant ? variant->price : product.price;
    if (!unit)
        return unitPrice;
    return unit->price > 0 ? unit->price : unitPrice * unit->factor;
}

QString CartLine::code() const {
    if (unit && !unit->code.isEmpty())
        return unit->code;
    if (variant && !variant->code.isEmpty())
        return variant->code;
    return product.code;
}

QString CartLine::displayName() const {
    QString name = product.name;
    if (variant)
        name += QStringLiteral(" · ") + variant->name;
    if (unit)
        name += QStringLiteral(" · ") + unit->name;
    return name;
}

// Adds the cut per unit to the discount on the whole line: list price 10, price 8, quantity 3 and
// discount 2 save 8. A list price not above the price, such as the initial 0, contributes nothing.
double CartLine::saving() const {
    const double belowList = listPrice > price ? (listPrice - price) * qty : 0;
    return belowList + discount;
}

// Empty parts keep their place between the separators, so variant 5 of product A gives "A#5##" and
// presentation 5 gives "A##5#". The serial is part of the key, which keeps items with different
// serials on separate lines.
QString CartLine::mergeKey() const {
    const QString variantPart = variant && variant->id ? QString::number(*variant->id) : QString();
    const QString unitPart = unit ? QString::number(unit->id) : QString();
    return QStringList{product.code, variantPart, unitPart, serial}.join(u'#');
}

SaleItem CartLine::toSaleItem() const {
    SaleItem item;
    item.productId = product.id;
    item.code = code();
    item.name = displayName();
    item.qty = qty;
    item.price = price;
    item.exempt = product.exempt;
    item.variantId = variant ? variant->id : std::nullopt;
    item.promo = promoName;
    item.listPrice = listPrice;
    item.discount = discount;
    item.unitName = unit ? unit->name : QString();
    // Without a presentation the factor is 1, so quantity times factor gives base units for both
    // kinds of line, as in baseQty.
    item.unitFactor = unit ? unit->factor : 1;
    item.serial = serial;
    return item;
}

// Rounded once, after the discount, so no rounding error is multiplied by the quantity.
double CartLine::total() const {
    return Money::roundCents(price * qty - discount);
}
