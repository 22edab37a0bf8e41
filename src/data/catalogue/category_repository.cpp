#include "data/catalogue/category_repository.h"

#include "core/typed_name.h"
#include "core/user_error.h"
#include "data/catalogue/catalogue_name_taken.h"
#include "data/catalogue/catalogue_names.h"
#include "data/company/activity_repository.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

namespace {

const QString kTable = QStringLiteral("categories");
const QString kColumn = QStringLiteral("category");

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// The trimmed name, refused when blank or already another category's.
QString checkedName(AppExec& exec, const QString& name, std::optional<qint64> exceptId) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw UserError(QStringLiteral("La categoría necesita un nombre."));
    if (const std::optional<QString> refused = TypedName::refusalOf(trimmed))
        throw UserError(*refused);
    if (CatalogueNames::idOf(exec, kTable, trimmed, exceptId))
        throw CatalogueNameTaken(QStringLiteral("Ya hay una categoría llamada ") + quoted(trimmed) +
                                 QStringLiteral("."));
    return trimmed;
}

}  // namespace

QList<Category> CategoryRepository::all() const {
    return RowFields::mapAll<Category>(
        db().rawQuery(QStringLiteral("SELECT * FROM categories ORDER BY name")));
}

qint64 CategoryRepository::create(const QString& name) const {
    const QString trimmed = checkedName(db(), name, std::nullopt);
    const qint64 id = db().insert(
        kTable, {{QStringLiteral("name"), trimmed}, {QStringLiteral("icon"), QStringLiteral("")}});
    logChange(QStringLiteral("Agregó la categoría ") + quoted(trimmed));
    return id;
}

void CategoryRepository::rename(const Category& category, const QString& newName) const {
    const QString trimmed = inTransaction(db(), [&](AppExec& exec) {
        const QString checked = checkedName(exec, newName, category.id);
        exec.update(kTable, {{QStringLiteral("name"), checked}}, QStringLiteral("id = ?"),
                    {category.id ? QVariant(*category.id) : QVariant()});
        CatalogueNames::renameOnProducts(exec, kColumn, category.name, checked);
        return checked;
    });
    logChange(QStringLiteral("Renombró la categoría ") + quoted(category.name) +
              QStringLiteral(" a ") + quoted(trimmed));
}

void CategoryRepository::remove(const Category& category) const {
    db().remove(kTable, QStringLiteral("id = ?"),
                {category.id ? QVariant(*category.id) : QVariant()});
    logChange(QStringLiteral("Sacó la categoría ") + quoted(category.name) +
              QStringLiteral(" de la lista"));
}

void CategoryRepository::setIcon(qint64 id, const QString& icon) const {
    db().update(kTable, {{QStringLiteral("icon"), icon}}, QStringLiteral("id = ?"), {id});
}

QString CategoryRepository::ensure(const QString& name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return kDefault;
    CatalogueNames::insertIfAbsent(db(), kTable, trimmed);
    return trimmed;
}

qint64 CategoryRepository::productCount(const QString& name) const {
    return CatalogueNames::productCount(db(), kColumn, name);
}

QHash<QString, qint64> CategoryRepository::countsByName() const {
    return CatalogueNames::countsByName(db(), kTable, kColumn);
}

QHash<QString, QString> CategoryRepository::iconsByName() const {
    QHash<QString, QString> icons;
    for (const Category& category : all())
        icons.insert(category.name, category.icon);
    return icons;
}

void CategoryRepository::logChange(const QString& description) const {
    ActivityRepository::log(db(), description, ActivityKind::product, {},
                            ActivityRepository::userNameOr(userName_));
}
