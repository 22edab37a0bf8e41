/*
 * Keeps one open database for the process and opens it when first asked: companyFile_ names what
 * to open next, current_ is the open executor and openedPath_ the file it came from. Each path
 * that replaces or drops current_ also calls DatabaseTasks::forgetExecutors, so idle connections
 * to the former company are not leased for the next one. Settings and backups go through
 * database(), and so open the file if needed.
 */
#include "data/company/local_db.h"

#include "data/models/company.h"
#include "net/remote_db.h"

#include "core/app_paths.h"
#include "data/company/database_task.h"
#include "db/app_meta.h"
#include "db/company_db_opener.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <stdexcept>
#include <utility>

LocalDb& LocalDb::instance() {
    // The open company's executor belongs to the UI thread: work on another
    // thread gets an executor of its own (DatabaseTasks), so a slip shows at
    // once instead of two threads sharing one connection or one client.
    const QCoreApplication* app = QCoreApplication::instance();
    // Without a QCoreApplication there is no UI thread to compare with, so the check is skipped.
    if (app && QThread::currentThread() != app->thread())
        throw std::logic_error(
            "LocalDb::instance() called off the UI thread; hand the work its own executor");
    static LocalDb holder;
    return holder;
}

QString LocalDb::resolvedPath() const {
    if (!companyFile_.isEmpty())
        return companyFile_;
    AppPaths::init();
    return QDir(AppPaths::dataDir()).filePath(QLatin1String(kFileName));
}

AppDb& LocalDb::database() {
    if (!current_) {
        DatabaseTasks::forgetExecutors();
        const QString path = resolvedPath();
        current_ = CompanyDbOpener::open(path, kWithSampleAtFirstOpen);
        openedPath_ = path;
    }
    return *current_;
}

QString LocalDb::getMeta(const QString& key) {
    return AppMeta::get(database(), key);
}

int LocalDb::getMetaInt(const QString& key, int fallback) {
    return AppMeta::getInt(database(), key, fallback);
}

void LocalDb::setMeta(const QString& key, const QString& value) {
    AppMeta::set(database(), key, value);
}

// openedPath_ outlives close(), so the last opened file is still the answer until useCompanyFile,
// attach or another open changes it.
QString LocalDb::filePath() const {
    return openedPath_.isEmpty() ? resolvedPath() : openedPath_;
}

// Does not close an executor that is already open: database() goes on returning it, and the new
// path takes effect only once current_ is empty.
void LocalDb::useCompanyFile(const QString& path) {
    DatabaseTasks::forgetExecutors();
    companyFile_ = path;
    openedPath_.clear();
}

void LocalDb::switchTo(const QString& companyFile, bool withSample) {
    // The new file opens first: one that cannot be opened leaves the open
    // company as it was.
    const QString previousFile = std::exchange(companyFile_, companyFile);
    // resolvedPath reads companyFile_, so the new name has to be in place before this call; the
    // catch below puts the old one back.
    const QString path = resolvedPath();
    std::unique_ptr<AppDb> opened;
    try {
        opened = CompanyDbOpener::open(path, withSample);
    } catch (...) {
        companyFile_ = previousFile;
        throw;
    }
    // Has to come before the move: close() acts on current_, which after the move would be the
    // database just opened.
    close();
    current_ = std::move(opened);
    openedPath_ = path;
}

void LocalDb::attach(std::unique_ptr<AppDb> database) {
    DatabaseTasks::forgetExecutors();
    current_ = std::move(database);
    openedPath_.clear();
}

std::unique_ptr<AppDb> LocalDb::openSecondary(const QString& companyFile) {
    return CompanyDbOpener::open(companyFile, kWithSampleAtFirstOpen);
}

std::unique_ptr<AppDb> LocalDb::openSecondary(const Company& company) {
    if (company.isRemote())
        return std::make_unique<RemoteDb>(company.host, company.port, company.token, false);
    return openSecondary(company.dbPath);
}

void LocalDb::close() {
    // Stands before the early return so that idle executors are dropped even when no database is
    // open here.
    DatabaseTasks::forgetExecutors();
    if (!current_)
        return;
    current_->close();
    current_.reset();
}

void LocalDb::backupTo(const QString& target) {
    // SQLite refuses VACUUM INTO inside a transaction, or when the target already exists and is
    // not empty.
    database().execute(QStringLiteral("VACUUM INTO ?"), {target});
}
