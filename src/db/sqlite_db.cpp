/*
 * Puts one shared connection behind the database interface. A single statement takes the
 * connection's lock for itself, while a transaction holds it for the whole action and hands that
 * action an executor that uses the connection directly. Work queued by the action is carried out
 * of the transaction and run after the commit.
 */
#include "db/sqlite_db.h"

#include "db/db_error.h"
#include "db/sqlite_batch.h"
#include "db/sqlite_exec.h"

#include <sqlite3.h>

std::unique_ptr<SqliteDb> SqliteDb::open(const QString& path) {
    return std::make_unique<SqliteDb>(path);
}

SqliteDb::SqliteDb(const QString& path) : connection_(SqliteConnection::open(path)), path_(path) {}

SqliteDb::~SqliteDb() {
    try {
        close();
    } catch (const DbError&) {
        // Destroyed from inside its own transaction: the last owner of the
        // connection closes it.
    }
}

void SqliteDb::prepareEngine() {
    const int rc = sqlite3_initialize();
    if (rc != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errstr(rc)), {}, {}, rc);
}

void SqliteDb::setBusyTimeout(std::chrono::milliseconds limit) {
    connection_->setBusyTimeout(limit);
}

void SqliteDb::limitValueBytes(int bytes) {
    connection_->limitValueBytes(bytes);
}

void SqliteDb::close() {
    connection_->close();
}

// The sibling has its own lock and starts with the default busy timeout and value limit, not the
// ones set here.
std::unique_ptr<AppDb> SqliteDb::openSibling() const {
    return open(path_);
}

Rows SqliteDb::select(const SqlStatement& statement) {
    return connection_->selectSerialised(statement);
}

void SqliteDb::selectEach(const SqlStatement& statement, const RowSink& onRow) {
    connection_->selectEachSerialised(statement, onRow);
}

SqliteConnection::Outcome SqliteDb::run(const SqlStatement& statement) {
    return connection_->runSerialised(statement);
}

void SqliteDb::runTransaction(const std::function<void(AppExec&)>& action) {
    // Lives outside the transaction: when the action or the commit throws, the loop below is not
    // reached and the queued work is dropped.
    std::vector<std::function<void()>> committed;
    connection_->runTransaction([&] {
        SqliteExec exec(connection_);
        struct FinishOnExit {
            SqliteExec& exec;
            ~FinishOnExit() { exec.finish(); }
        } finishOnExit{exec};
        action(exec);
        committed = exec.takeAfterCommit();
    });
    // The lock is free again, so this work may use the database. If one throws, the rest are
    // skipped but the commit stands.
    for (const auto& work : committed)
        work();
}

std::unique_ptr<AppBatch> SqliteDb::batch() {
    return std::make_unique<SqliteBatch>(
        connection_, [connection = connection_](const std::function<void()>& work) {
            connection->runTransaction(work);
        });
}
