/*
 * Maintains the table of units and keeps the products that use them in step. Products refer to a
 * unit by its name and not by its id, so renaming has to touch both tables, and the counts are
 * matched by name as well.
 */
#include "data/catalogue/unit_repository.h"

#include "core/typed_name.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

namespace {
const QString kTable = QStringLiteral("units");
}  // namespace

QList<Unit> UnitRepository::all() const {
    return RowFields::mapAll<Unit>(
        db().rawQuery(QStringLiteral("SELECT * FROM units ORDER BY name")));
}

QStringList UnitRepository::names() const {
    QStringList names;
    for (const Unit& unit : all())
        names << unit.name;
    return names;
}

qint64 UnitRepository::create(const QString& name, const QString& abbr) const {
    return db().insert(kTable, {{QStringLiteral("name"), TypedName::require(name)},
                                {QStringLiteral("abbr"), abbr.trimmed()}});
}

void UnitRepository::update(const Unit& unit, const QString& name, const QString& abbr) const {
    const QString newName = TypedName::require(name);
    // Both updates share one transaction, so a failure cannot leave products under a name the
    // table no longer has. The Unit passed in must still hold the old name, since that finds the
    // products: renaming "kg" to "kilo" rewrites those that say "kg".
    inTransaction(db(), [&](AppExec& exec) {
        exec.update(kTable,
                    {{QStringLiteral("name"), newName}, {QStringLiteral("abbr"), abbr.trimmed()}},
                    QStringLiteral("id = ?"), {unit.id ? QVariant(*unit.id) : QVariant()});
        if (newName != unit.name)
            exec.rawUpdate(QStringLiteral("UPDATE products SET unit = ? WHERE unit = ?"),
                           {newName, unit.name});
    });
}

void UnitRepository::remove(qint64 id) const {
    db().remove(kTable, QStringLiteral("id = ?"), {id});
}

QString UnitRepository::ensure(const QString& name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return kDefault;
    // An insert that conflicts with an existing unit is ignored, so calling this again with the
    // same name is harmless.
    db().insert(kTable, {{QStringLiteral("name"), trimmed}}, {}, ConflictRule::ignore);
    return trimmed;
}

qint64 UnitRepository::usageCount(const QString& name) const {
    return RowFields::firstInteger(
        db().rawQuery(QStringLiteral("SELECT COUNT(*) FROM products WHERE unit = ?"), {name}));
}

QHash<QString, qint64> UnitRepository::countsByName() const {
    QHash<QString, qint64> byUnit;
    const Rows groups =
        db().rawQuery(QStringLiteral("SELECT unit, COUNT(*) AS n FROM products GROUP BY unit"));
    for (const Row& group : groups)
        byUnit.insert(group.toText(QStringLiteral("unit")), group.toInt(QStringLiteral("n")));
    QHash<QString, qint64> counts;
    // The units table decides the keys: a unit no product uses gets 0, and a name found only on
    // products is left out.
    for (const QString& name : names())
        counts.insert(name, byUnit.value(name));
    return counts;
}
