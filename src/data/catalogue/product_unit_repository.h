#pragma once

#include "data/models/product_unit.h"
#include "data/repository.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

class AppExec;

// The presentations (packs) of products. `save` validates a presentation and
// refuses, in the transaction that writes it, a code that another
// presentation or a product already has.
class ProductUnitRepository : public Repository {
public:
    using Repository::Repository;

    // By position, factor and id.
    QList<ProductUnit> of(qint64 productId) const;
    QSet<qint64> idsWithUnits() const;
    // Each product's first presentation by position, factor and id.
    QHash<qint64, ProductUnit> mainByProduct() const;
    // The trimmed code; none for a blank one.
    std::optional<ProductUnit> byCode(const QString& code) const;

    // Updates (id other than 0) or inserts; gives back the stored presentation.
    ProductUnit save(const ProductUnit& unit) const;
    void remove(qint64 id) const;

private:
    static void validate(const ProductUnit& unit);
    static void checkCode(AppExec& exec, const ProductUnit& unit);
};
