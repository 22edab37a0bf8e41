#pragma once

#include "data/models/category.h"
#include "data/repository.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The category list. Products carry the category as text, so renaming an
// entry rewrites it on every product that wrote it in any letter case.
class CategoryRepository : public Repository {
public:
    // `userName` signs the activity entries; by default the signed-in user's,
    // read on the UI thread, so a job hands in the name it was started for.
    explicit CategoryRepository(AppExec* exec = nullptr,
                                std::optional<QString> userName = std::nullopt)
        : Repository(exec), userName_(std::move(userName)) {}

    static inline const QString kDefault = QStringLiteral("General");

    QList<Category> all() const;
    // Refuses a blank name, and one the list already has in any letter case
    // with `CatalogueNameTaken`.
    qint64 create(const QString& name) const;
    // Refuses a name that another category has (`CatalogueNameTaken`);
    // categories never merge.
    void rename(const Category& category, const QString& newName) const;
    // Products keep their category text.
    void remove(const Category& category) const;
    void setIcon(qint64 id, const QString& icon) const;
    // The trimmed name, added to the list when new; "General" for a blank one.
    QString ensure(const QString& name) const;
    qint64 productCount(const QString& name) const;
    // `productCount` of every listed name at once.
    QHash<QString, qint64> countsByName() const;
    QHash<QString, QString> iconsByName() const;

private:
    void logChange(const QString& description) const;

    std::optional<QString> userName_;
};
