#pragma once

#include "data/models/held_order.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"
#include "selling/cart_line.h"

#include <QList>

class AppExec;
class CounterCatalogue;

// A held order's lines turned back into cart lines, each as it was rung up:
// its presentation, serial, list price, discount and promotion come back with
// it, and its held price is kept by hand so automatic pricing leaves it alone.
class HeldOrderCart {
public:
    // The cart's lines as held lines, each with everything `linesOf` needs to
    // bring it back whole.
    static QList<HeldItem> itemsOf(const QList<CartLine>& cart);
    // Lines whose product is gone from the catalogue are left out. Reads the
    // variants of the lines that have one and the presentations it needs.
    static QList<CartLine> linesOf(const HeldOrder& order, CounterCatalogue& catalogue,
                                   AppExec& exec);

private:
    // By id; failing that, a re-imported product by its code or by the code
    // of one of its presentations (the code a presentation line was held with).
    static const Product* productOf(const HeldItem& item, const CounterCatalogue& catalogue,
                                    AppExec& exec);
    static std::optional<ProductVariant> variantOf(const HeldItem& item, const Product& product,
                                                   AppExec& exec);
    // The product's presentation by id, else by name; a presentation deleted
    // since is rebuilt from what the line kept, so it still moves its factor.
    static std::optional<ProductUnit> unitOf(const HeldItem& item, const Product& product,
                                             const QList<ProductUnit>& units);
};
