/*
 * Turns cart lines into the plain items a held order stores, and those items back into cart lines.
 * On the way back each item first has to find its product; one without a product is skipped, and
 * the others look up their variant and presentation under that product before the line is built.
 * Lookups start from the stored id and, for products and presentations, fall back to looser
 * matches, since an id may no longer exist when the order is reopened.
 */
#include "selling/held_order_cart.h"

#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_unit_repository.h"
#include "selling/counter_catalogue.h"

#include <algorithm>

QList<HeldItem> HeldOrderCart::itemsOf(const QList<CartLine>& cart) {
    QList<HeldItem> items;
    items.reserve(cart.size());
    for (const CartLine& line : cart) {
        HeldItem item;
        item.productId = line.product.id;
        item.variantId = line.variant ? line.variant->id : std::nullopt;
        item.code = line.code();
        item.name = line.displayName();
        item.qty = line.qty;
        item.price = line.price;
        item.exempt = line.product.exempt;
        // The name and factor go along with the id so that `unitOf` can rebuild the presentation
        // when neither its id nor its name is found any more.
        if (line.unit) {
            item.unitId = line.unit->id;
            item.unitName = line.unit->name;
            item.unitFactor = line.unit->factor;
        }
        item.serial = line.serial;
        item.listPrice = line.listPrice;
        item.discount = line.discount;
        item.promo = line.promoName;
        items.append(item);
    }
    return items;
}

QList<CartLine> HeldOrderCart::linesOf(const HeldOrder& order, CounterCatalogue& catalogue,
                                       AppExec& exec) {
    QList<CartLine> lines;
    for (const HeldItem& item : order.items) {
        const Product* product = productOf(item, catalogue, exec);
        if (!product)
            continue;
        CartLine line(*product, variantOf(item, *product, exec),
                      unitOf(item, *product, catalogue.unitsOf(product->id.value_or(0), exec)),
                      item.qty, item.price, true, item.serial);
        // The constructor takes none of these three, so they are put back by hand; without this a
        // discounted line would lose its discount on being resumed.
        line.listPrice = item.listPrice;
        line.discount = item.discount;
        line.promoName = item.promo;
        lines.append(std::move(line));
    }
    return lines;
}

const Product* HeldOrderCart::productOf(const HeldItem& item, const CounterCatalogue& catalogue,
                                        AppExec& exec) {
    if (item.productId) {
        if (const Product* byId = catalogue.productById(*item.productId))
            return byId;
    }
    const QList<Product>& products = catalogue.products();
    const auto byCode = std::find_if(products.cbegin(), products.cend(),
                                     [&item](const Product& p) { return p.code == item.code; });
    if (byCode != products.cend())
        return &*byCode;
    // Only a line held with a presentation can carry a presentation's code, so other lines stop
    // here without a database query.
    if (!item.unitId || item.code.isEmpty())
        return nullptr;
    const std::optional<ProductUnit> unit = ProductUnitRepository(&exec).byCode(item.code);
    return unit ? catalogue.productById(unit->productId) : nullptr;
}

std::optional<ProductVariant> HeldOrderCart::variantOf(const HeldItem& item, const Product& product,
                                                       AppExec& exec) {
    if (!item.variantId || !product.id)
        return std::nullopt;
    const QList<ProductVariant> variants = ProductRepository(&exec).variants(*product.id);
    // When the variant no longer exists the line still comes back, as the product without a
    // variant.
    const auto found =
        std::find_if(variants.cbegin(), variants.cend(),
                     [&item](const ProductVariant& v) { return v.id == item.variantId; });
    return found != variants.cend() ? std::optional(*found) : std::nullopt;
}

std::optional<ProductUnit> HeldOrderCart::unitOf(const HeldItem& item, const Product& product,
                                                 const QList<ProductUnit>& units) {
    if (!item.unitId)
        return std::nullopt;
    const auto byId = std::find_if(units.cbegin(), units.cend(),
                                   [&item](const ProductUnit& u) { return u.id == *item.unitId; });
    if (byId != units.cend())
        return *byId;
    const auto byName = std::find_if(units.cbegin(), units.cend(), [&item](const ProductUnit& u) {
        return u.name == item.unitName;
    });
    if (byName != units.cend())
        return *byName;
    // The held price and factor stand in for the deleted row: a presentation held with factor 12
    // comes back with factor 12, whatever the product offers now.
    ProductUnit kept;
    kept.productId = product.id.value_or(0);
    kept.name = item.unitName;
    kept.code = item.code;
    kept.factor = item.unitFactor;
    kept.price = item.price;
    return kept;
}
