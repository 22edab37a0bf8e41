#pragma once

#include "data/models/variant_attribute.h"
#include "data/repository.h"

#include <QList>

// The company's catalogue of variant attributes and their values: only a
// source of choices. Variants keep their names as text, so nothing done here
// changes an existing variant. Names compare exactly: a taken one is refused
// with `CatalogueNameTaken`.
class VariantCatalogRepository : public Repository {
public:
    using Repository::Repository;

    // Every attribute by name, each with its values by position, then text.
    QList<VariantAttribute> all() const;
    // The attributes that have at least one value.
    QList<VariantAttribute> usable() const;

    qint64 createAttribute(const QString& name) const;
    void renameAttribute(qint64 id, const QString& name) const;
    // The values go with it, in the same transaction.
    void deleteAttribute(qint64 id) const;

    // Placed after the attribute's last value; a value it already has is skipped.
    void addValue(qint64 attributeId, const QString& value) const;
    void renameValue(qint64 id, const QString& value) const;
    void deleteValue(qint64 id) const;

    // Product variants named by the value alone or having it as one of their
    // " · "-separated parts (letter case of A to Z ignored).
    qint64 usageOfValue(const QString& value) const;
};
