#pragma once

#include "data/catalogue/product_repository.h"
#include "data/models/held_order.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"
#include "selling/cart_line.h"

#include <QHash>
#include <QList>

// A held order's lines turned back into cart lines, each as it was rung up:
// its presentation, serial, list price, discount and promotion come back with
// it, and its held price is kept by hand so automatic pricing leaves it alone.
class HeldOrderCart {
public:
    // The cart's lines as held lines, each with everything `linesOf` needs to
    // bring it back whole.
    static QList<HeldItem> itemsOf(const QList<CartLine>& cart);
    // Lines whose product is gone from `products` are left out. Reads the
    // variants of the lines that have one.
    static QList<CartLine> linesOf(const HeldOrder& order, const QList<Product>& products,
                                   const QHash<qint64, QList<ProductUnit>>& unitsByProduct,
                                   const ProductRepository& productRepo);

private:
    // By id; failing that, a re-imported product by its code or one of its
    // presentations' codes (the code a presentation line was held with).
    static const Product* productOf(const HeldItem& item, const QList<Product>& products,
                                    const QHash<qint64, QList<ProductUnit>>& unitsByProduct);
    static std::optional<ProductVariant> variantOf(const HeldItem& item, const Product& product,
                                                   const ProductRepository& productRepo);
    // The product's presentation by id, else by name; a presentation deleted
    // since is rebuilt from what the line kept, so it still moves its factor.
    static std::optional<ProductUnit> unitOf(const HeldItem& item, const Product& product,
                                             const QList<ProductUnit>& units);
};
