#pragma once

#include "data/models/product.h"
#include "data/repository.h"

#include <QHash>
#include <QList>
#include <QSet>

// The products as the selling counter keeps them: only the columns its grid,
// scan, cart, pricing, kitchen tickets and chat orders use (no cost, minimum
// stock or location), in catalogue order or a few by id. A product with
// variants carries their sum as its stock (`ProductStock`).
class CounterProductRepository : public Repository {
public:
    using Repository::Repository;

    // Products read by id, each marked when it has presentations or variants.
    struct Flagged {
        QList<Product> products;
        QSet<qint64> withUnits;
        QSet<qint64> withVariants;
    };

    // Every product, by category, name and id.
    QList<Product> all() const;
    // The products with those ids, and the parts of those that are combos the
    // way a sale's stock moves find them: by the part's product id, else by
    // its code. A product that no longer exists is left out.
    QList<Product> withParts(const QList<qint64>& ids) const;
    // The products with those ids that still exist.
    Flagged flagged(const QList<qint64>& ids) const;
    // Variant id to its stock, for the variants that still exist.
    QHash<qint64, double> variantStock(const QList<qint64>& variantIds) const;
};
