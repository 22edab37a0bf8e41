#pragma once

#include "db/row.h"

#include <QString>

#include <optional>

// One row of `product_variants`: a size, colour or other variant of a product
// with its own code, price and stock.
struct ProductVariant {
    std::optional<qint64> id;
    std::optional<qint64> productId;
    QString name;
    QString code;
    double price = 0;
    double stock = 0;

    static ProductVariant fromMap(const Row& row);
    // The row for the given owning product (not the variant's own productId).
    Row toMap(qint64 ownerProductId) const;

    bool operator==(const ProductVariant& other) const = default;
};
