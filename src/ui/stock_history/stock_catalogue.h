#pragma once

#include "data/models/product.h"
#include "ui/shared/dialogs/picker_product.h"

#include <QHash>
#include <QList>

class AppExec;

// The whole catalogue as the stock history holds it: the products in their
// order, the same as the search reads them, and where each id sits.
struct StockCatalogue {
    QList<Product> products;
    QList<PickerProduct> searchable;
    QHash<qint64, qsizetype> positionOfId;

    // The product with that id, or null when the catalogue has none.
    const Product* byId(qint64 id) const;

    static StockCatalogue read(AppExec& exec);
};
