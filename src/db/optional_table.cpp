/*
 * Runs one statement and turns SQLite's missing-table error, recognised by its message text, into
 * a false result.
 */
#include "db/optional_table.h"

#include "db/app_exec.h"
#include "db/db_error.h"

bool OptionalTable::execute(AppExec& exec, const QString& sql) {
    try {
        exec.execute(sql);
        return true;
    } catch (const DbError& error) {
        if (error.message().contains(QLatin1String("no such table")))
            return false;
        throw;
    }
}
