#pragma once

#include "data/catalogue/catalogue_list.h"
#include "data/models/category.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The category list. Products carry the category as text, so renaming an
// entry rewrites it on every product that wrote it in any letter case.
class CategoryRepository : public CatalogueList<Category> {
public:
    explicit CategoryRepository(AppExec* exec = nullptr,
                                std::optional<QString> userName = std::nullopt);

    // What a product without a category is filed under.
    static inline const QString kDefault = QStringLiteral("General");

    // Refuses a blank name, and one the list already has in any letter case
    // with `CatalogueNameTaken`.
    qint64 create(const QString& name) const;
    // Refuses a name that another category has (`CatalogueNameTaken`);
    // categories never merge.
    void rename(const Category& category, const QString& newName) const;
    void setIcon(qint64 id, const QString& icon) const;
    QHash<QString, QString> iconsByName() const;
};
