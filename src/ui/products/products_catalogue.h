#pragma once

#include "data/catalogue/product_text_index.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

class AppExec;

// What the products page shows, read in one go: the whole catalogue in its
// order with its search, the category names with their icons, the servings each combo's
// parts allow and each product's main presentation.
struct ProductsCatalogue {
    QList<Product> products;
    QStringList categories;
    QHash<QString, QString> categoryIcons;
    QHash<qint64, qint64> servings;
    QHash<qint64, ProductUnit> mainUnits;
    // The search over `products`, built with them off the UI thread.
    ProductTextIndex index;
    // The file's change log as it stood just before the read; none when the
    // file keeps no log (a principal PC of an older version).
    std::optional<qint64> changeSeq;

    static ProductsCatalogue read(AppExec& exec);
};
