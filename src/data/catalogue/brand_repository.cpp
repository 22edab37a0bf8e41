#include "data/catalogue/brand_repository.h"

#include "core/typed_name.h"
#include "core/user_error.h"
#include "data/catalogue/catalogue_name_taken.h"
#include "data/catalogue/catalogue_names.h"
#include "data/company/activity_repository.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <QSet>

namespace {

const QString kTable = QStringLiteral("brands");
const QString kColumn = QStringLiteral("brand");

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

}  // namespace

QList<Brand> BrandRepository::all() const {
    return RowFields::mapAll<Brand>(
        db().rawQuery(QStringLiteral("SELECT * FROM brands ORDER BY name")));
}

QStringList BrandRepository::names() const {
    QStringList names;
    for (const Brand& brand : all())
        names << brand.name;
    return names;
}

qint64 BrandRepository::create(const QString& name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw UserError(QStringLiteral("La marca necesita un nombre."));
    if (const std::optional<QString> refused = TypedName::refusalOf(trimmed))
        throw UserError(*refused);
    if (CatalogueNames::idOf(db(), kTable, trimmed))
        throw CatalogueNameTaken(QStringLiteral("Ya hay una marca llamada ") + quoted(trimmed) +
                                 QStringLiteral("."));
    const qint64 id = db().insert(kTable, {{QStringLiteral("name"), trimmed}});
    logChange(QStringLiteral("Agregó la marca ") + quoted(trimmed));
    return id;
}

void BrandRepository::rename(const Brand& brand, const QString& newName) const {
    const QString trimmed = newName.trimmed();
    if (trimmed.isEmpty() || trimmed == brand.name)
        return;
    if (const std::optional<QString> refused = TypedName::refusalOf(trimmed))
        throw UserError(*refused);
    const QVariant id = brand.id ? QVariant(*brand.id) : QVariant();
    inTransaction(db(), [&](AppExec& exec) {
        if (CatalogueNames::idOf(exec, kTable, trimmed, brand.id))
            exec.remove(kTable, QStringLiteral("id = ?"), {id});
        else
            exec.update(kTable, {{QStringLiteral("name"), trimmed}}, QStringLiteral("id = ?"),
                        {id});
        CatalogueNames::renameOnProducts(exec, kColumn, brand.name, trimmed);
    });
    logChange(QStringLiteral("Renombró la marca ") + quoted(brand.name) + QStringLiteral(" a ") +
              quoted(trimmed));
}

void BrandRepository::remove(const Brand& brand) const {
    db().remove(kTable, QStringLiteral("id = ?"), {brand.id ? QVariant(*brand.id) : QVariant()});
    logChange(QStringLiteral("Sacó la marca ") + quoted(brand.name) +
              QStringLiteral(" de la lista"));
}

QString BrandRepository::ensure(const QString& name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("");
    CatalogueNames::insertIfAbsent(db(), kTable, trimmed);
    return trimmed;
}

qint64 BrandRepository::productCount(const QString& name) const {
    return CatalogueNames::productCount(db(), kColumn, name);
}

QHash<QString, qint64> BrandRepository::countsByName() const {
    return CatalogueNames::countsByName(db(), kTable, kColumn);
}

qint64 BrandRepository::productsWithBrand() const {
    return RowFields::firstInteger(db().rawQuery(QStringLiteral(
        "SELECT COUNT(*) FROM products WHERE brand IS NOT NULL AND TRIM(brand) <> ''")));
}

qint64 BrandRepository::productsWithUnlistedBrand() const {
    QSet<QString> listed;
    for (const QString& name : names())
        listed.insert(name.toCaseFolded());
    const Rows rows = db().rawQuery(QStringLiteral(
        "SELECT brand, COUNT(*) AS n FROM products WHERE brand IS NOT NULL AND TRIM(brand) <> '' "
        "GROUP BY brand"));
    qint64 unlisted = 0;
    for (const Row& row : rows) {
        if (!listed.contains(row.toText(QStringLiteral("brand")).toCaseFolded()))
            unlisted += row.toInt(QStringLiteral("n"));
    }
    return unlisted;
}

void BrandRepository::logChange(const QString& description) const {
    ActivityRepository::log(db(), description, ActivityKind::product, {},
                            ActivityRepository::userNameOr(userName_));
}
