#pragma once

#include "data/catalogue/catalogue_list.h"
#include "data/models/brand.h"

#include <QList>
#include <QString>

#include <optional>

// The brand list. Products carry the brand as text; renaming a brand to the
// name of another merges the two.
class BrandRepository : public CatalogueList<Brand> {
public:
    explicit BrandRepository(AppExec* exec = nullptr,
                             std::optional<QString> userName = std::nullopt);

    // Refuses a blank name, and one the list already has in any letter case
    // with `CatalogueNameTaken`.
    qint64 create(const QString& name) const;
    void rename(const Brand& brand, const QString& newName) const;
    qint64 productsWithBrand() const;
    // Products whose non-blank brand is on no entry of the list.
    qint64 productsWithUnlistedBrand() const;
};
