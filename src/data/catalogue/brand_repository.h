#pragma once

#include "data/models/brand.h"
#include "data/repository.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The brand list. Products carry the brand as text; renaming a brand to the
// name of another merges the two.
class BrandRepository : public Repository {
public:
    // `userName` signs the activity entries; by default the signed-in user's,
    // read on the UI thread, so a job hands in the name it was started for.
    explicit BrandRepository(AppExec* exec = nullptr,
                             std::optional<QString> userName = std::nullopt)
        : Repository(exec), userName_(std::move(userName)) {}

    QList<Brand> all() const;
    QStringList names() const;
    // Refuses a blank name, and one the list already has in any letter case
    // with `CatalogueNameTaken`.
    qint64 create(const QString& name) const;
    void rename(const Brand& brand, const QString& newName) const;
    // Products keep their brand text.
    void remove(const Brand& brand) const;
    // The trimmed name, added to the list when new; empty for a blank one.
    QString ensure(const QString& name) const;
    qint64 productCount(const QString& name) const;
    // `productCount` of every listed name at once.
    QHash<QString, qint64> countsByName() const;
    qint64 productsWithBrand() const;
    // Products whose non-blank brand is on no entry of the list.
    qint64 productsWithUnlistedBrand() const;

private:
    void logChange(const QString& description) const;

    std::optional<QString> userName_;
};
