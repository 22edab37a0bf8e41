#pragma once

#include "core/typed_value.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"
#include "data/models/product_variant.h"
#include "data/models/sale_item.h"

#include <QString>

#include <optional>

// One line of the order being sold. Pricing, quantity changes and the
// presentation picker rewrite its fields in place.
struct CartLine {
    // Without a price: the presentation's, else the variant's or product's
    // (times the presentation's factor).
    explicit CartLine(Product product, std::optional<ProductVariant> variant = std::nullopt,
                      std::optional<ProductUnit> unit = std::nullopt, double qty = 1,
                      std::optional<double> price = std::nullopt, bool manualPrice = false,
                      QString serial = {});

    // A quantity typed for a line: what a line may carry, or 0 to remove it.
    static TypedRule typedQuantity() { return TypedRule::quantity().orZero(); }

    Product product;
    std::optional<ProductVariant> variant;
    std::optional<ProductUnit> unit;  // `qty` then counts presentations
    double qty = 1;
    double price = 0;  // tax included
    bool manualPrice = false;
    QString label;
    QString promoName;
    double listPrice = 0;
    QString serial;
    double discount = 0;  // taken off the whole line

    QString code() const;
    QString displayName() const;
    double saving() const;
    // Lines with equal keys merge into one.
    QString mergeKey() const;
    // price × qty − discount to the cent, as the sale stores the line.
    double total() const;
    // `qty` in base units.
    double baseQty() const { return qty * (unit ? unit->factor : 1); }
    // The line as the sale stores it.
    SaleItem toSaleItem() const;

private:
    double defaultPrice() const;
};
