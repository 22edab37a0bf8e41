/*
 * Looks names up in SQLite's own schema and throws when one is absent.
 */
#include "net/schema_guard.h"

#include "core/user_error.h"

void SchemaGuard::requireTable(AppExec& exec, const QString& table, bool orView) {
    // Only these two fixed texts are joined to the statement; the table name stays a bound value.
    const QString kinds =
        orView ? QStringLiteral("('table', 'view')") : QStringLiteral("('table')");
    const Rows found = exec.rawQuery(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN ") +
            kinds,
        {table});
    if (found.isEmpty())
        throw UserError(QStringLiteral("La tabla «%1» no existe.").arg(table));
}

void SchemaGuard::requireColumns(AppExec& exec, const QString& table, const QStringList& columns) {
    if (columns.isEmpty())
        return;
    // An unknown table gives no rows here, so the list stays empty and the first non-empty column
    // name throws.
    QStringList known;
    for (const Row& row :
         exec.rawQuery(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        known.append(row.toText(QStringLiteral("name")));
    for (const QString& column : columns) {
        // SQLite ignores ASCII case in column names, so the match ignores case too.
        if (!column.isEmpty() && !known.contains(column, Qt::CaseInsensitive))
            throw UserError(
                QStringLiteral("La columna «%1» no existe en la tabla «%2».").arg(column, table));
    }
}
