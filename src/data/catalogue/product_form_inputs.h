#pragma once

#include "data/models/product.h"
#include "data/models/product_variant.h"
#include "data/models/resolved_component.h"

#include <QList>
#include <QStringList>

#include <optional>

class AppExec;

// What the product form needs before it opens, read in one go. It reads a
// few lists and the item's own rows, never the whole catalogue.
struct ProductFormInputs {
    // Every category name, ordered by name.
    QStringList categories;
    QStringList units;
    // "Precio" and the business's names of levels 2, 3 and 4.
    QStringList priceLabels;
    QStringList brands;
    // Those of a saved item, whatever its type.
    QList<ProductVariant> variants;
    // Those of a saved combo.
    QList<ResolvedComponent> components;

    // For `product`, none for a new item.
    static ProductFormInputs read(AppExec& exec, const std::optional<Product>& product);
};
