#pragma once

#include "data/models/product.h"
#include "ui/shared/dialogs/picker_product.h"

#include <QHash>
#include <QList>

class AppExec;

// The whole catalogue as the stock history holds it: the products in their
// order, where each id sits, and the search over them (prepared with them,
// off the UI thread).
struct StockCatalogue {
    static constexpr int kMostMatches = 60;

    QList<Product> products;
    QHash<qint64, qsizetype> positionOfId;
    ProductLookup search = productLookupFromList({}, kMostMatches);

    // The product with that id, or null when the catalogue has none.
    const Product* byId(qint64 id) const;

    static StockCatalogue read(AppExec& exec);
};
