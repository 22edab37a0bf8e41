/*
 * Turns a product into the pill that tells how much of it can be sold. Services have a fixed pill,
 * combos go by the servings their parts allow, and the rest go by their own stock. Red marks
 * nothing left, teal something available.
 */
#include "ui/products/product_stock_cell.h"

#include "core/shop_terms.h"
#include "core/text_format.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"

// The service test comes first, so it wins over the combo test. `servings` matters only for a
// combo, and `mainUnit` may be null.
AppCell ProductStockCell::of(const Product& product, std::optional<qint64> servings,
                             const ProductUnit* mainUnit, const ShopTerms& terms) {
    if (product.isService())
        return {.text = QStringLiteral("Servicio"), .ink = AppColorRole::accent, .pill = true};
    if (product.isCombo())
        return servingsPill(servings, terms);
    return stock(product, mainUnit);
}

AppCell ProductStockCell::servingsPill(std::optional<qint64> servings, const ShopTerms& terms) {
    // No value and zero differ: without a value there is no recipe to count from, while zero means
    // the parts don't cover even one.
    if (!servings)
        return {.text = QStringLiteral("Sin receta"), .ink = AppColorRole::muted, .pill = true};
    if (*servings == 0)
        return {.text = QStringLiteral("No alcanza"), .ink = AppColorRole::danger, .pill = true};
    const QString lead = terms.item == QStringLiteral("plato") ? QStringLiteral("Alcanza para")
                                                               : QStringLiteral("Se pueden armar");
    return {
        .text = lead + u' ' + QString::number(*servings), .ink = AppColorRole::teal, .pill = true};
}

AppCell ProductStockCell::stock(const Product& product, const ProductUnit* mainUnit) {
    if (product.stock <= 0)
        return {.text = QStringLiteral("Sin stock"), .ink = AppColorRole::danger, .pill = true};
    const QString unit = product.unit.trimmed();
    QString quantity = trimmedQuantity(product.stock);
    // The default unit is left out in any letter case: 12 of "Unidad" reads "12", 12 of "lb" reads
    // "12 lb".
    if (!unit.isEmpty() && unit.compare(QStringLiteral("unidad"), Qt::CaseInsensitive) != 0)
        quantity += u' ' + unit;
    // The factor test also guards the division. With a stock of 30 and a factor of 12 the subtitle
    // gives 2.5 packs.
    if (mainUnit && mainUnit->factor > 0) {
        const double packs = product.stock / mainUnit->factor;
        return {.text = quantity,
                .ink = AppColorRole::teal,
                .pill = true,
                .subtitle = QStringLiteral("≈ ") + trimmedQuantity(packs) + u' ' +
                            plural(mainUnit->name, packs).toLower()};
    }
    return {.text = QStringLiteral("Stock: ") + quantity, .ink = AppColorRole::teal, .pill = true};
}
