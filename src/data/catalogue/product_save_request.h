#pragma once

#include "data/models/combo_component.h"
#include "data/models/product.h"
#include "data/models/product_variant.h"

#include <QList>
#include <QString>

// One save of the product form: the item as the form built it and what goes
// with it.
struct ProductSaveRequest {
    // Without an id: a new item. Its picture is the one it names now.
    Product product;
    // Written only for a combo; any other type clears the item's components.
    QList<ComboComponent> components;
    // Written only for a stock-tracked product; any other type clears them.
    QList<ProductVariant> variants;
    // The trimmed category of the item as it was opened; empty for a new item.
    QString openedCategory;
    bool categoryTouched = false;
    bool brandTouched = false;
    // Who saves, read before the save starts; written in the log and the
    // initial-stock movement.
    QString userName;
    // A picture file chosen to replace the item's picture; empty for none.
    QString pickedPicture;
};
