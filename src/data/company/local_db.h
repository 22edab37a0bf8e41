#pragma once

#include "db/app_exec.h"

#include <QString>

#include <memory>

struct Company;

// The process-wide holder of the open company's database. Repositories ask
// it for the current executor; per-company settings live in its key/value
// table `app_meta`. A local company's file is opened on first use, which is
// also when a new file receives its schema and seeds.
class LocalDb {
public:
    static constexpr const char* kFileName = "tavrin_rovizev.db";

    static LocalDb& instance();

    // The current database, opened (and created, seeded or upgraded) on
    // first use. Throws DbError when the file cannot be opened; the next call
    // tries again.
    AppDb& database();

    // The setting's value; a null QString when the key is absent or NULL.
    QString getMeta(const QString& key);
    void setMeta(const QString& key, const QString& value);
    // A setting read as a whole number; `fallback` when absent or not a number.
    int getMetaInt(const QString& key, int fallback);

    // The open file, or the one the next open would use.
    QString filePath() const;
    // The database file of the current company, used by the next open; an
    // empty path means the file in the data folder itself.
    void useCompanyFile(const QString& path);
    // Opens the company's file at once and, once it is open, closes the
    // current database; when the file cannot be opened, the current one stays.
    // `withSample` says whether a file created now gets the sample products.
    void switchTo(const QString& companyFile, bool withSample);
    // Makes an executor of another kind (a principal PC's) the current
    // database. The caller closes the previous one first.
    void attach(std::unique_ptr<AppDb> database);
    // Another company's file, opened beside the current one at the current
    // schema, from any thread. The caller owns and closes it.
    static std::unique_ptr<AppDb> openSecondary(const QString& companyFile);
    // The same for a company of the registry: a remote one is reached on its
    // principal PC without touching the lost-connection state.
    static std::unique_ptr<AppDb> openSecondary(const Company& company);
    // Closes the current database if there is one; the next use opens again.
    void close();
    // Writes a complete, compacted copy of the current database to `target`.
    void backupTo(const QString& target);

private:
    // A file created outside a switch (at start-up, or opened beside the
    // current one) gets the sample products.
    static constexpr bool kWithSampleAtFirstOpen = true;

    LocalDb() = default;
    QString resolvedPath() const;

    std::unique_ptr<AppDb> current_;
    QString companyFile_;
    QString openedPath_;
};
