#pragma once

#include "db/sqlite_db.h"

// Opens a company's SQLite file and brings it to the current schema version:
// a new file gets its tables and seeds, an older one its upgrade, all of it
// and the new version in one transaction, so a failure leaves the file as it
// was. A file at the current version only gets the lookup indexes it lacks; a
// file written by a newer program opens as it is and keeps its version.
class CompanyDbOpener {
public:
    static std::unique_ptr<SqliteDb> open(const QString& path, bool withSample);

    // The file's schema version (SQLite's user_version).
    static int schemaVersion(AppExec& exec);

private:
    static void bringToCurrentVersion(SqliteDb& db, bool withSample);
    static void upgradeSchema(SqliteDb& db, bool withSample);
    // The upgrade of a file below the current version.
    static void upgrade(AppExec& exec, int fromVersion);
};
