/*
 * Reads and writes the units table, whose rows products refer to by name text, not by id. A rename
 * therefore has to rewrite the products as well, and usage is counted by matching that text. Names
 * are trimmed before they are written, while lookups compare the text exactly as given.
 */
#include "data/unit_repository.h"

#include "data/db/app_exec.h"
#include "data/transaction_scope.h"

namespace {
const QString kTable = QStringLiteral("units");
}  // namespace

QList<Unit> UnitRepository::all() const {
    QList<Unit> units;
    for (const Row& row : db().rawQuery(QStringLiteral("SELECT * FROM units ORDER BY name")))
        units << Unit::fromMap(row);
    return units;
}

QStringList UnitRepository::names() const {
    QStringList names;
    for (const Unit& unit : all())
        names << unit.name;
    return names;
}

qint64 UnitRepository::create(const QString& name, const QString& abbr) const {
    return db().insert(kTable,
                       {{QStringLiteral("name"), name.trimmed()}, {QStringLiteral("abbr"), abbr.trimmed()}});
}

void UnitRepository::update(const Unit& unit, const QString& name, const QString& abbr) const {
    const QString newName = name.trimmed();
    // Both updates commit or roll back together, so no product is left holding the old name.
    // Inside, go through `exec`, not db().
    inTransaction(db(), [&](AppExec& exec) {
        exec.update(kTable, {{QStringLiteral("name"), newName}, {QStringLiteral("abbr"), abbr.trimmed()}},
                    QStringLiteral("id = ?"), {unit.id ? QVariant(*unit.id) : QVariant()});
        // Compares the trimmed name: changing "kg" to " kg " leaves the products untouched.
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
    // A conflicting row makes the insert a no-op instead of an error, so " kg " returns "kg"
    // whether or not it was added.
    db().insert(kTable, {{QStringLiteral("name"), trimmed}}, {}, ConflictRule::ignore);
    return trimmed;
}

qint64 UnitRepository::usageCount(const QString& name) const {
    const Rows rows =
        db().rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM products WHERE unit = ?"), {name});
    return rows.isEmpty() ? 0 : rows.first().toInt(QStringLiteral("n"));
}
