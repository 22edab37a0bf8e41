#pragma once

#include "data/models/brand.h"
#include "data/repository.h"

#include <QList>
#include <QStringList>

// The brand list. Products carry the brand as text; renaming a brand to the
// name of another merges the two.
class BrandRepository : public Repository {
public:
    using Repository::Repository;

    QList<Brand> all() const;
    QStringList names() const;
    // Refuses a blank name or one the list already has in any letter case.
    qint64 create(const QString& name) const;
    void rename(const Brand& brand, const QString& newName) const;
    // Products keep their brand text.
    void remove(const Brand& brand) const;
    // The trimmed name, added to the list when new; empty for a blank one.
    QString ensure(const QString& name) const;
    qint64 productCount(const QString& name) const;
    qint64 productsWithBrand() const;
    // Products whose non-blank brand is on no entry of the list.
    qint64 productsWithUnlistedBrand() const;
};
