/*
 * Reads and edits the attributes and values that variants are chosen from, held in two tables
 * joined by `attribute_id`. New names pass through `TypedName::require` before a transaction
 * opens; creating or renaming then looks for a duplicate in the same transaction as the write, so
 * a refusal is thrown before anything changes. Reading goes through `all`, which assembles both
 * tables in memory. `usageOfValue` searches the text names in `product_variants` instead, since
 * those rows hold no link to the catalogue.
 */
#include "data/catalogue/variant_catalog_repository.h"

#include "core/typed_name.h"
#include "data/catalogue/catalogue_name_taken.h"
#include "data/like_pattern.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <QHash>

namespace {

const QString kValueWord = QStringLiteral("el valor");

const QString kAttributes = QStringLiteral("variant_attributes");
const QString kValues = QStringLiteral("variant_values");
const QString kById = QStringLiteral("id = ?");
const QString kSeparator = QStringLiteral(" · ");

// `exceptId` exempts the row being renamed, so saving an attribute under its present name passes.
// `createAttribute` gives 0, having no row of its own yet.
void refuseTakenAttribute(AppExec& exec, const QString& name, qint64 exceptId) {
    const bool taken = RowFields::firstInteger(exec.rawQuery(
        QStringLiteral("SELECT COUNT(*) FROM variant_attributes WHERE name = ? AND id <> ?"),
        {name, exceptId}));
    if (taken)
        throw CatalogueNameTaken(QStringLiteral("Ya existe un atributo con ese nombre"));
}

// Another value of the same attribute already spelt `value`: `Ya existe "M" en Talla`.
void refuseTakenValue(AppExec& exec, qint64 id, const QString& value) {
    // Starts from the value's own row to find its attribute, so the caller needs only the id. A
    // row comes back only when a sibling has the text, and it carries the attribute's name for the
    // message.
    const Rows owner = exec.rawQuery(
        QStringLiteral("SELECT a.name FROM variant_values v JOIN variant_attributes a "
                       "ON a.id = v.attribute_id WHERE v.id = ? AND EXISTS (SELECT 1 FROM "
                       "variant_values o WHERE o.attribute_id = v.attribute_id AND o.value = ? "
                       "AND o.id <> v.id)"),
        {id, value});
    if (!owner.isEmpty())
        throw CatalogueNameTaken(QStringLiteral("Ya existe \"") + value + QStringLiteral("\" en ") +
                                 owner.first().toText(QStringLiteral("name")));
}

}  // namespace

QList<VariantAttribute> VariantCatalogRepository::all() const {
    QList<VariantAttribute> attributes = RowFields::mapAll<VariantAttribute>(
        db().rawQuery(QStringLiteral("SELECT id, name FROM variant_attributes ORDER BY name")));
    // Points into `attributes`, so the list must not grow, shrink or be reordered until the values
    // are filled in.
    QHash<qint64, VariantAttribute*> byId;
    for (VariantAttribute& attribute : attributes)
        byId.insert(attribute.id, &attribute);
    const Rows values = db().rawQuery(
        QStringLiteral("SELECT id, attribute_id, value FROM variant_values ORDER BY sort, value"));
    // One pass over the globally sorted rows keeps each attribute's values in order too. A row
    // whose attribute is not in the list finds a null owner and is skipped.
    for (const Row& row : values) {
        if (VariantAttribute* owner = byId.value(row.toInt(QStringLiteral("attribute_id"))))
            owner->values << VariantValue::fromMap(row);
    }
    return attributes;
}

QList<VariantAttribute> VariantCatalogRepository::usable() const {
    QList<VariantAttribute> attributes = all();
    attributes.removeIf([](const VariantAttribute& a) { return a.values.isEmpty(); });
    return attributes;
}

qint64 VariantCatalogRepository::createAttribute(const QString& name) const {
    const QString trimmed = TypedName::require(name);
    return inTransaction(db(), [&](AppExec& exec) {
        refuseTakenAttribute(exec, trimmed, 0);
        return exec.insert(kAttributes, {{QStringLiteral("name"), trimmed}});
    });
}

void VariantCatalogRepository::renameAttribute(qint64 id, const QString& name) const {
    const QString trimmed = TypedName::require(name);
    inTransaction(db(), [&](AppExec& exec) {
        refuseTakenAttribute(exec, trimmed, id);
        exec.update(kAttributes, {{QStringLiteral("name"), trimmed}}, kById, {id});
    });
}

void VariantCatalogRepository::deleteAttribute(qint64 id) const {
    inTransaction(db(), [&](AppExec& exec) {
        // Values go before the attribute they refer to, so no step leaves a value pointing at a
        // missing row.
        exec.remove(kValues, QStringLiteral("attribute_id = ?"), {id});
        exec.remove(kAttributes, kById, {id});
    });
}

void VariantCatalogRepository::addValue(qint64 attributeId, const QString& value) const {
    const QString trimmed = TypedName::require(value, kValueWord);
    // One transaction, so two values added at once cannot share a position.
    inTransaction(db(), [&](AppExec& exec) {
        // With positions 0, 1 and 4 the next is 5; with no values, COALESCE gives -1 and the first
        // position is 0. Gaps are harmless because `sort` only orders.
        const qint64 next = RowFields::firstInteger(exec.rawQuery(
            QStringLiteral(
                "SELECT COALESCE(MAX(sort), -1) + 1 FROM variant_values WHERE attribute_id = ?"),
            {attributeId}));
        // A conflicting row is dropped silently here, whereas `renameValue` raises an error for a
        // duplicate.
        exec.insert(kValues,
                    {{QStringLiteral("attribute_id"), attributeId},
                     {QStringLiteral("value"), trimmed},
                     {QStringLiteral("sort"), next}},
                    {}, ConflictRule::ignore);
    });
}

void VariantCatalogRepository::renameValue(qint64 id, const QString& value) const {
    const QString trimmed = TypedName::require(value, kValueWord);
    inTransaction(db(), [&](AppExec& exec) {
        refuseTakenValue(exec, id, trimmed);
        exec.update(kValues, {{QStringLiteral("value"), trimmed}}, kById, {id});
    });
}

void VariantCatalogRepository::deleteValue(qint64 id) const {
    db().remove(kValues, kById, {id});
}

qint64 VariantCatalogRepository::usageOfValue(const QString& value) const {
    // Escaped, so a "%" or "_" in the value matches only itself.
    const QString like = QStringLiteral(" OR name LIKE ?") + LikePattern::kEscape;
    // The placeholders match the arguments in order: whole name, first part, last part, middle
    // part. For "M" they find "M", "M · Rojo", "Rojo · M" and "Rojo · M · Lino", but not "XM ·
    // Rojo", since the separator must touch the value. The tests are joined by OR, so a variant
    // counts once even if several match.
    return RowFields::firstInteger(db().rawQuery(
        QStringLiteral("SELECT COUNT(*) FROM product_variants WHERE name = ?") + like + like + like,
        {value, LikePattern::startsWith(value + kSeparator),
         LikePattern::endsWith(kSeparator + value),
         LikePattern::contains(kSeparator + value + kSeparator)}));
}
