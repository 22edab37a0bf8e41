#pragma once

#include "db/app_exec.h"
#include "db/sql_statement.h"

// Builds the statements of the structured operations. The local executor and
// the LAN server (which receives the same operations as structured requests)
// both go through here, so a call means the same on either side. Impossible
// forms are refused with a DbError before they reach the engine.
class SqlBuilder {
public:
    static SqlStatement query(const QString& table, const QueryOptions& options);
    static SqlStatement insert(const QString& table, const Row& values,
                               const QString& nullColumnHack, std::optional<ConflictRule> conflict);
    static SqlStatement update(const QString& table, const Row& values, const QString& where,
                               const QVariantList& whereArgs, std::optional<ConflictRule> conflict);
    static SqlStatement remove(const QString& table, const QString& where,
                               const QVariantList& whereArgs);

    // The name in double quotes when it is one of SQLite's keywords.
    static QString name(const QString& identifier);
    // A value written as the word NULL instead of a placeholder.
    static bool isNull(const QVariant& value);
    // "?,?,?": the placeholders of an IN list of `count` values.
    static QString placeholders(qsizetype count);

private:
    static QString conflictClause(std::optional<ConflictRule> conflict);
};
