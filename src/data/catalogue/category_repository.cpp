/*
 * Keeps the category list with its icons and carries renames over to the products. Names pass the
 * base class's checks both on creation and on rename, so a name taken by another entry stops the
 * change instead of joining the two.
 */
#include "data/catalogue/category_repository.h"

#include "data/catalogue/catalogue_names.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

CategoryRepository::CategoryRepository(AppExec* exec, std::optional<QString> userName)
    : CatalogueList(exec, std::move(userName),
                    {QStringLiteral("categories"), QStringLiteral("category"),
                     QStringLiteral("la categoría"), QStringLiteral("una categoría"), kDefault}) {}

qint64 CategoryRepository::create(const QString& name) const {
    return add(name, {{QStringLiteral("icon"), QStringLiteral("")}});
}

void CategoryRepository::rename(const Category& category, const QString& newName) const {
    // The check runs inside the transaction and throws before the first write, so a refused name
    // changes neither list nor products. The checked name is returned because the log entry needs
    // it after the transaction.
    const QString trimmed = inTransaction(db(), [&](AppExec& exec) {
        const QString checked = checkedName(exec, newName, category.id);
        exec.update(terms().table, {{QStringLiteral("name"), checked}}, QStringLiteral("id = ?"),
                    {RowFields::idValue(category.id)});
        // Products are found by the old name in `category`, so the record must still hold the name
        // from before the rename.
        CatalogueNames::renameOnProducts(exec, terms().productColumn, category.name, checked);
        return checked;
    });
    logRenamed(category.name, trimmed);
}

void CategoryRepository::setIcon(qint64 id, const QString& icon) const {
    db().update(terms().table, {{QStringLiteral("icon"), icon}}, QStringLiteral("id = ?"), {id});
}

QHash<QString, QString> CategoryRepository::iconsByName() const {
    QHash<QString, QString> icons;
    for (const Category& category : all())
        icons.insert(category.name, category.icon);
    return icons;
}
