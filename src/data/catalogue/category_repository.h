#pragma once

#include "data/models/category.h"
#include "data/repository.h"

#include <QHash>
#include <QList>

// The category list. Products carry the category as text, so renaming an
// entry rewrites it on every product that wrote it in any letter case.
class CategoryRepository : public Repository {
public:
    using Repository::Repository;

    static inline const QString kDefault = QStringLiteral("General");

    QList<Category> all() const;
    // Refuses a blank name or one the list already has in any letter case.
    qint64 create(const QString& name) const;
    // Refuses a name that another category has; categories never merge.
    void rename(const Category& category, const QString& newName) const;
    // Products keep their category text.
    void remove(const Category& category) const;
    void setIcon(qint64 id, const QString& icon) const;
    // The trimmed name, added to the list when new; "General" for a blank one.
    QString ensure(const QString& name) const;
    qint64 productCount(const QString& name) const;
    QHash<QString, QString> iconsByName() const;
};
