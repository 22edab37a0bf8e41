#pragma once

#include "data/models/unit.h"
#include "data/repository.h"

#include <QHash>
#include <QList>
#include <QStringList>

// The units of measure. Names are compared exactly, letter case included.
class UnitRepository : public Repository {
public:
    using Repository::Repository;

    static inline const QString kDefault = QStringLiteral("Unidad");

    QList<Unit> all() const;
    QStringList names() const;
    // A duplicate name fails with the database's error.
    qint64 create(const QString& name, const QString& abbr) const;
    // A new name is written on every product that carried the old one exactly.
    void update(const Unit& unit, const QString& name, const QString& abbr) const;
    // Products keep their unit text.
    void remove(qint64 id) const;
    // The trimmed name, added when new; "Unidad" for a blank one.
    QString ensure(const QString& name) const;
    qint64 usageCount(const QString& name) const;
    // `usageCount` of every unit at once, by its name.
    QHash<QString, qint64> countsByName() const;
};
