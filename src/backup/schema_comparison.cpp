/*
 * Holds the candidate file's schema against ours and phrases the first mismatch, with an empty
 * QString meaning agreement all the way down. `firstDifference` walks the file's objects and sends
 * each through `objectDifference` to the check for its type, then `missingObject` walks ours for
 * what the file lacks, so something extra or altered is named before something absent.
 * `foreignCode` is a separate, narrower pass over triggers and views. Nothing is kept between
 * calls. Code, indexes and virtual tables must match by text, while ordinary tables are compared
 * by parts and may be more lenient than ours.
 */
#include "backup/schema_comparison.h"

#include <QRegularExpression>
#include <QSet>

namespace {

using Object = SchemaShape::Object;
using Column = SchemaShape::Column;

QString quoted(const QString& name) {
    return QStringLiteral("«%1»").arg(name);
}

// Also used for an object we do create whose table or text differs: a trigger of ours with an
// altered body gets the same phrase as an unknown one.
QString notOurs(const Object& object) {
    if (object.type == QLatin1String("trigger"))
        return QStringLiteral("trae el disparador %1, que Tavrin no crea").arg(quoted(object.name));
    if (object.type == QLatin1String("view"))
        return QStringLiteral("trae la vista %1, que Tavrin no crea").arg(quoted(object.name));
    if (object.type == QLatin1String("table"))
        return QStringLiteral("trae la tabla %1, que Tavrin no usa").arg(quoted(object.name));
    if (object.type == QLatin1String("index"))
        return QStringLiteral("trae el índice %1, que Tavrin no crea").arg(quoted(object.name));
    return QStringLiteral("trae %1, que Tavrin no crea").arg(quoted(object.name));
}

bool isCode(const Object& object) {
    return object.type == QLatin1String("trigger") || object.type == QLatin1String("view");
}

// `ours` is null when our schema has no object of that type and name. The text must be identical,
// so even a change of spacing counts as different.
bool sameCode(const Object& object, const Object* ours) {
    return ours && ours->table == object.table && ours->sql == object.sql;
}

// SQLite ignores case in column names, so `Total` and `total` are one column. The pointer leads
// into `columns` and is good only while that list lives.
const Column* columnNamed(const QList<Column>& columns, const QString& name) {
    for (const Column& column : columns) {
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

// A number, a quoted text, a blob, NULL or a time keyword: a default that
// cannot fail when a row takes it.
bool isLiteral(const QString& value) {
    // Anchored at both ends, so the whole default must be one literal: `-1.5e3` and `'it''s'`
    // match, while `abs(1)` or anything in parentheses does not.
    static const QRegularExpression literal(
        QStringLiteral("^(NULL|TRUE|FALSE|CURRENT_TIME|CURRENT_DATE|CURRENT_TIMESTAMP|"
                       "[-+]?[0-9]+(\\.[0-9]*)?([eE][-+]?[0-9]+)?|'([^']|'')*'|[xX]'[0-9A-Fa-f]*')$"),
        QRegularExpression::CaseInsensitiveOption);
    return literal.match(value.trimmed()).hasMatch();
}

// An expression is accepted only when our column carries the very same text. With `ours` null, as
// for an extra column, only no default or a literal passes.
bool harmlessDefault(const Column& column, const Column* ours) {
    return column.defaultText.isEmpty() || isLiteral(column.defaultText) ||
           (ours && column.defaultText == ours->defaultText);
}

// Our inserts name only our columns: another one must take its value by itself.
bool leftOutSafely(const Column& column) {
    // A NOT NULL column without a default would make each insert that omits it fail, so it is
    // turned down. A nullable one without a default simply takes NULL.
    return column.hidden == 0 && column.primaryKey == 0 &&
           (!column.notNull || !column.defaultText.isEmpty()) && harmlessDefault(column, nullptr);
}

// At least as lenient as ours: what our inserts and updates write still fits.
bool fitsOurs(const Column& column, const Column& ours) {
    // Leniency runs one way. A nullable column where ours is NOT NULL fits, but not the reverse,
    // since a NULL we write would be rejected. A default of ours must have a counterpart, because
    // an insert may rely on it, while an additional literal default does no harm.
    return column.hidden == ours.hidden && column.primaryKey == ours.primaryKey &&
           (!column.notNull || ours.notNull) &&
           (!column.defaultText.isEmpty() || ours.defaultText.isEmpty()) &&
           harmlessDefault(column, &ours);
}

}  // namespace

// These can be present on one side only: `sqlite_stat1`, for instance, appears once ANALYZE has
// run. Tables are matched by exact name, and an index must have both the reserved prefix and no
// text, so one with a CREATE INDEX statement is still compared.
bool SchemaComparison::isSqliteOwn(const Object& object) {
    static const QSet<QString> tables{QStringLiteral("sqlite_sequence"),
                                      QStringLiteral("sqlite_stat1"),
                                      QStringLiteral("sqlite_stat4")};
    if (object.type == QLatin1String("table"))
        return tables.contains(object.name);
    // Indexes SQLite makes for UNIQUE and PRIMARY KEY constraints have no text;
    // they are compared through their table.
    return object.type == QLatin1String("index") && object.sql.isEmpty() &&
           object.name.startsWith(QLatin1String("sqlite_autoindex_"));
}

// Looks only at what the file brings; a trigger or view of ours that it lacks is not reported.
QString SchemaComparison::foreignCode(const SchemaShape& file, const SchemaShape& ours) {
    for (const Object& object : file.objects()) {
        if (isCode(object) && !sameCode(object, ours.find(object.type, object.name)))
            return notOurs(object);
    }
    return {};
}

QString SchemaComparison::firstDifference(const SchemaShape& file, const SchemaShape& ours) {
    for (const Object& object : file.objects()) {
        const QString difference = objectDifference(file, ours, object);
        if (!difference.isEmpty())
            return difference;
    }
    return missingObject(file, ours);
}

QString SchemaComparison::objectDifference(const SchemaShape& file, const SchemaShape& ours,
                                           const Object& object) {
    // Must come first: SQLite's own objects may have no counterpart in ours and would otherwise be
    // reported as foreign.
    if (isSqliteOwn(object))
        return {};
    const Object* mine = ours.find(object.type, object.name);
    if (isCode(object))
        return sameCode(object, mine) ? QString() : notOurs(object);
    if (object.type == QLatin1String("table"))
        return tableDifference(file, ours, object);
    if (object.type == QLatin1String("index"))
        return indexDifference(object, mine);
    return notOurs(object);
}

QString SchemaComparison::tableDifference(const SchemaShape& file, const SchemaShape& ours,
                                          const Object& table) {
    const Object* mine = ours.find(table.type, table.name);
    if (!mine)
        return notOurs(table);
    // `mine` is not null from here on. If either side is virtual the whole statement is compared,
    // so a virtual table cannot stand in for an ordinary one of the same name, nor the reverse.
    if (file.isVirtualTable(table) || ours.isVirtualTable(*mine)) {
        return table.sql == mine->sql
                   ? QString()
                   : QStringLiteral("la tabla %1 no es como la hace Tavrin").arg(quoted(table.name));
    }
    const QString columns = columnDifference(table.name, file.columns(table.name),
                                             ours.columns(table.name));
    if (!columns.isEmpty())
        return columns;
    // Checked in one direction only: a constraint the file adds could reject our rows, but one it
    // lacks makes the table more lenient and passes.
    const QStringList constraints = ours.constraints(table.name);
    for (const QString& constraint : file.constraints(table.name)) {
        if (!constraints.contains(constraint, Qt::CaseInsensitive))
            return QStringLiteral("la tabla %1 trae la restricción %2, que Tavrin no pone")
                .arg(quoted(table.name), quoted(constraint));
    }
    // Covers the automatic indexes that `isSqliteOwn` lets through. This must be equal both ways,
    // unlike the constraints above.
    if (file.indexKeys(table.name) != ours.indexKeys(table.name))
        return QStringLiteral("los índices de la tabla %1 no son como los hace Tavrin")
            .arg(quoted(table.name));
    return {};
}

QString SchemaComparison::columnDifference(const QString& table, const QList<Column>& file,
                                           const QList<Column>& ours) {
    // Absent columns are looked for first. Both loops match by name, so a different column order
    // is not a difference. The two-argument `arg` fills both markers in one pass, so a name
    // containing `%2` is shown as it is.
    for (const Column& mine : ours) {
        if (!columnNamed(file, mine.name))
            return QStringLiteral("a la tabla %1 le falta la columna %2")
                .arg(quoted(table), quoted(mine.name));
    }
    for (const Column& column : file) {
        const Column* mine = columnNamed(ours, column.name);
        // A column we know must fit ours, and an unknown one must be omissible: an extra nullable
        // `nota` passes, but the same column NOT NULL without a default is reported.
        if (mine ? !fitsOurs(column, *mine) : !leftOutSafely(column))
            return QStringLiteral("la columna %1 de la tabla %2 no es como la hace Tavrin")
                .arg(quoted(column.name), quoted(table));
    }
    return {};
}

QString SchemaComparison::indexDifference(const Object& index, const Object* ours) {
    if (ours && ours->table == index.table && ours->sql == index.sql)
        return {};
    return notOurs(index);
}

// Only tables and indexes count as missing; any other type falls through to the next object.
QString SchemaComparison::missingObject(const SchemaShape& file, const SchemaShape& ours) {
    for (const Object& mine : ours.objects()) {
        if (isSqliteOwn(mine) || file.find(mine.type, mine.name))
            continue;
        if (mine.type == QLatin1String("table"))
            return QStringLiteral("le falta la tabla %1").arg(quoted(mine.name));
        if (mine.type == QLatin1String("index"))
            return QStringLiteral("le falta el índice %1").arg(quoted(mine.name));
    }
    return {};
}
