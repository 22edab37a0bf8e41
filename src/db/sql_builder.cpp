/*
 * Turns structured reads and writes into SQL text with the values to bind. Table and column names
 * are quoted when they are keywords, while the where, grouping and ordering texts go in as given,
 * so their placeholders must agree with the arguments passed along. Nulls are written into the
 * text itself, and the other values are collected in the same left-to-right order as their
 * question marks. Nothing here touches a database.
 */
#include "db/sql_builder.h"

#include "db/db_error.h"

#include <sqlite3.h>

namespace {

const char* ruleWord(ConflictRule rule) {
    switch (rule) {
        case ConflictRule::rollback:
            return "ROLLBACK";
        case ConflictRule::abort:
            return "ABORT";
        case ConflictRule::fail:
            return "FAIL";
        case ConflictRule::ignore:
            return "IGNORE";
        case ConflictRule::replace:
            return "REPLACE";
    }
    // Reached only by a value with no case above; ABORT is what SQLite does when no rule is
    // written.
    return "ABORT";
}

QStringList names(const QStringList& identifiers) {
    QStringList quoted;
    quoted.reserve(identifiers.size());
    for (const QString& identifier : identifiers)
        quoted.append(SqlBuilder::name(identifier));
    return quoted;
}

}  // namespace

QString SqlBuilder::name(const QString& identifier) {
    const QByteArray utf8 = identifier.toUtf8();
    // The length is in bytes, as SQLite expects. A column called order comes back in quotes, while
    // an expression such as COUNT(*) is no keyword and passes through query's column list intact.
    if (sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())))
        return QLatin1Char('"') + identifier + QLatin1Char('"');
    return identifier;
}

bool SqlBuilder::isNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

QString SqlBuilder::conflictClause(std::optional<ConflictRule> conflict) {
    if (!conflict)
        return {};
    // The leading space lets the clause follow INSERT or UPDATE directly; with no rule the empty
    // text leaves the statement plain.
    return QStringLiteral(" OR ") + QLatin1String(ruleWord(*conflict));
}

SqlStatement SqlBuilder::query(const QString& table, const QueryOptions& options) {
    if (!options.having.isEmpty() && options.groupBy.isEmpty())
        throw DbError(QStringLiteral("Una consulta con HAVING necesita GROUP BY."));
    QString sql = QStringLiteral("SELECT ");
    if (options.distinct)
        sql += QStringLiteral("DISTINCT ");
    sql += options.columns.isEmpty()
               ? QStringLiteral("* ")
               : names(options.columns).join(QStringLiteral(", ")) + QLatin1Char(' ');
    sql += QStringLiteral("FROM ") + name(table);
    if (!options.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + options.where;
    if (!options.groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + options.groupBy;
    if (!options.having.isEmpty())
        sql += QStringLiteral(" HAVING ") + options.having;
    if (!options.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + options.orderBy;
    // SQLite takes OFFSET only after a LIMIT, and a negative limit means none, so an offset of 20
    // alone gives "LIMIT -1 OFFSET 20".
    if (options.limit || options.offset)
        sql += QStringLiteral(" LIMIT ") + QString::number(options.limit.value_or(-1));
    if (options.offset)
        sql += QStringLiteral(" OFFSET ") + QString::number(*options.offset);
    return {sql, options.whereArgs};
}

SqlStatement SqlBuilder::insert(const QString& table, const Row& values,
                                const QString& nullColumnHack,
                                std::optional<ConflictRule> conflict) {
    QStringList columns;
    QStringList placeholders;
    QVariantList args;
    // SQL has no insert with an empty column list, so one named column is given an explicit NULL
    // and the others take their defaults. The loop below then adds nothing.
    if (values.isEmpty()) {
        if (nullColumnHack.isEmpty())
            throw DbError(QStringLiteral("Una inserción necesita al menos un valor."));
        columns.append(name(nullColumnHack));
        placeholders.append(QStringLiteral("NULL"));
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& value = values.values().at(i);
        columns.append(name(values.columns().at(i)));
        // A null takes no place in args, or the values after it would bind one position off. The
        // values a = 1, b = null, c = 2 give "(a, b, c) VALUES (?, NULL, ?)" with 1 and 2.
        if (isNull(value)) {
            placeholders.append(QStringLiteral("NULL"));
        } else {
            placeholders.append(QStringLiteral("?"));
            args.append(value);
        }
    }
    const QString sql = QStringLiteral("INSERT") + conflictClause(conflict) +
                        QStringLiteral(" INTO ") + name(table) + QStringLiteral(" (") +
                        columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
    return {sql, args};
}

SqlStatement SqlBuilder::update(const QString& table, const Row& values, const QString& where,
                                const QVariantList& whereArgs,
                                std::optional<ConflictRule> conflict) {
    // An UPDATE with nothing after SET is not valid SQL.
    if (values.isEmpty())
        throw DbError(QStringLiteral("Una actualización necesita al menos un valor."));
    QStringList assignments;
    QVariantList args;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& value = values.values().at(i);
        const QString column = name(values.columns().at(i));
        if (isNull(value)) {
            assignments.append(column + QStringLiteral(" = NULL"));
        } else {
            assignments.append(column + QStringLiteral(" = ?"));
            args.append(value);
        }
    }
    QString sql = QStringLiteral("UPDATE") + conflictClause(conflict) + QLatin1Char(' ') +
                  name(table) + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "));
    // An empty condition leaves the WHERE out, and the update then covers the whole table.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // The condition stands after SET in the text, so its arguments must come last: setting price
    // to 5 where id = ? is 9 binds 5, then 9.
    args.append(whereArgs);
    return {sql, args};
}

SqlStatement SqlBuilder::remove(const QString& table, const QString& where,
                                const QVariantList& whereArgs) {
    QString sql = QStringLiteral("DELETE FROM ") + name(table);
    // As in update, no condition means every row: the table is emptied.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return {sql, whereArgs};
}

QString SqlBuilder::placeholders(qsizetype count) {
    // A count of 0 gives empty text, and SQLite accepts the resulting "IN ()" as a list that
    // matches nothing.
    return QStringList(count, QStringLiteral("?")).join(QLatin1Char(','));
}
