#pragma once

#include "data/models/product.h"

#include <QHash>
#include <QList>

class AppExec;

// The stock of a cart's products, with their combos' parts, and of its
// variants, as read at one moment: what the checks before charging hold the
// cart against.
struct CartStock {
    QList<qint64> productIds;
    QList<qint64> variantIds;
    QList<Product> products;
    QHash<qint64, double> variantStock;

    void read(AppExec& exec);
};
