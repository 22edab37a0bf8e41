/*
 * Passes a running transaction's statements straight to the connection, without taking its lock
 * again, since the transaction already holds it. Each use first checks a flag that is cleared when
 * the action ends, so a late call throws instead of writing outside the transaction. Work meant
 * for after the commit is only collected here.
 */
#include "db/sqlite_exec.h"

#include "db/db_error.h"
#include "db/sqlite_batch.h"

#include <utility>

namespace {
QString closedTransactionMessage() {
    return QStringLiteral("La transacción ya terminó: su ejecutor no se puede seguir usando.");
}
}  // namespace

SqliteExec::SqliteExec(std::shared_ptr<SqliteConnection> connection)
    : connection_(std::move(connection)), running_(std::make_shared<bool>(true)) {}

void SqliteExec::finish() {
    *running_ = false;
}

void SqliteExec::requireRunning(const QString& sql) const {
    if (!*running_)
        throw DbError(closedTransactionMessage(), sql);
}

Rows SqliteExec::select(const SqlStatement& statement) {
    requireRunning(statement.sql);
    return connection_->select(statement);
}

void SqliteExec::selectEach(const SqlStatement& statement, const RowSink& onRow) {
    requireRunning(statement.sql);
    connection_->selectEach(statement, onRow);
}

SqliteConnection::Outcome SqliteExec::run(const SqlStatement& statement) {
    requireRunning(statement.sql);
    return connection_->run(statement);
}

void SqliteExec::afterCommit(std::function<void()> work) {
    requireRunning({});
    afterCommit_.push_back(std::move(work));
}

// Leaves the queue empty, so a second call returns nothing.
std::vector<std::function<void()>> SqliteExec::takeAfterCommit() {
    return std::exchange(afterCommit_, {});
}

std::unique_ptr<AppBatch> SqliteExec::batch() {
    requireRunning({});
    // The batch's work joins the open transaction instead of beginning another. The lambda holds
    // its own share of the flag, so the check still works once this executor is gone.
    return std::make_unique<SqliteBatch>(connection_,
                                         [running = running_](const std::function<void()>& work) {
                                             if (!*running)
                                                 throw DbError(closedTransactionMessage());
                                             work();
                                         });
}
