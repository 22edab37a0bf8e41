/*
 * Opens a company database and lets the version stored in the file choose the path. Below the
 * program's version the file is upgraded, at that version only the index pass runs, and above it
 * this code writes nothing. The upgrade and the index pass are two transactions, in that order,
 * since the indexes need the finished tables.
 */
#include "db/company_db_opener.h"

#include "db/company_migrations.h"

#include "db/company_schema.h"

std::unique_ptr<SqliteDb> CompanyDbOpener::open(const QString& path, bool withSample) {
    std::unique_ptr<SqliteDb> db = SqliteDb::open(path);
    bringToCurrentVersion(*db, withSample);
    return db;
}

int CompanyDbOpener::schemaVersion(AppExec& exec) {
    return static_cast<int>(exec.rawQuery(QStringLiteral("PRAGMA user_version"))
                                .value(0)
                                .toInt(QStringLiteral("user_version")));
}

void CompanyDbOpener::bringToCurrentVersion(SqliteDb& db, bool withSample) {
    const int version = schemaVersion(db);
    if (version > CompanySchema::kVersion)
        return;
    if (version < CompanySchema::kVersion)
        upgradeSchema(db, withSample);
    // Lookup indexes added after a file reached its version come with the next open.
    db.transaction([](AppExec& exec) { CompanySchema::createLookupIndexes(exec); });
}

void CompanyDbOpener::upgradeSchema(SqliteDb& db, bool withSample) {
    db.transaction([withSample](AppExec& exec) {
        // Read again under the write lock: another program may have brought
        // the file up meanwhile.
        const int version = schemaVersion(exec);
        if (version >= CompanySchema::kVersion)
            return;
        // SQLite reports 0 when user_version was never set, so a new file is built whole and skips
        // the steps.
        if (version == 0)
            CompanySchema::onCreate(exec, withSample);
        else
            upgrade(exec, version);
        exec.execute(QStringLiteral("PRAGMA user_version = %1").arg(CompanySchema::kVersion));
    });
}

void CompanyDbOpener::upgrade(AppExec& exec, int fromVersion) {
    CompanyMigrations::upgrade(exec, fromVersion);
}
