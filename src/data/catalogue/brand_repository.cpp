/*
 * Keeps the brand list and the brand text on products in step. New names go through the base
 * class's checks, but a rename makes its own, because here a name already taken leads to a merge
 * and not to a refusal. Counts compare names case-folded in C++, since products hold text and no
 * brand id.
 */
#include "data/catalogue/brand_repository.h"

#include "core/typed_name.h"
#include "core/user_error.h"
#include "data/catalogue/catalogue_names.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <QSet>

BrandRepository::BrandRepository(AppExec* exec, std::optional<QString> userName)
    : CatalogueList(exec, std::move(userName),
                    {QStringLiteral("brands"), QStringLiteral("brand"), QStringLiteral("la marca"),
                     QStringLiteral("una marca"), QStringLiteral("")}) {}

qint64 BrandRepository::create(const QString& name) const {
    return add(name);
}

void BrandRepository::rename(const Brand& brand, const QString& newName) const {
    const QString trimmed = newName.trimmed();
    if (trimmed.isEmpty() || trimmed == brand.name)
        return;
    if (const std::optional<QString> refused = TypedName::refusalOf(trimmed))
        throw UserError(*refused);
    const QString& table = terms().table;
    const QVariant id = RowFields::idValue(brand.id);
    // The list and the products change in one transaction, so a failure between the two writes
    // cannot leave products with a name the list has dropped.
    inTransaction(db(), [&](AppExec& exec) {
        // Passing the brand's own id lets a change of case alone, "sur" to "Sur", take the update
        // branch. If another entry has the name, this row goes and that one stays with its own
        // spelling.
        if (CatalogueNames::idOf(exec, table, trimmed, brand.id))
            exec.remove(table, QStringLiteral("id = ?"), {id});
        else
            exec.update(table, {{QStringLiteral("name"), trimmed}}, QStringLiteral("id = ?"), {id});
        CatalogueNames::renameOnProducts(exec, terms().productColumn, brand.name, trimmed);
    });
    logRenamed(brand.name, trimmed);
}

qint64 BrandRepository::productsWithBrand() const {
    return RowFields::firstInteger(db().rawQuery(QStringLiteral(
        "SELECT COUNT(*) FROM products WHERE brand IS NOT NULL AND TRIM(brand) <> ''")));
}

qint64 BrandRepository::productsWithUnlistedBrand() const {
    QSet<QString> listed;
    for (const QString& name : names())
        listed.insert(name.toCaseFolded());
    // Each spelling is one group, tested in folded form: with only "Sur" listed, two products of
    // "SUR" and three of "Este" give 3.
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
