/*
 * Collects writes and runs them in the order they were queued, over one connection, when commit is
 * called. The SQL of a structured write is built while queuing, so an impossible form fails there
 * and not at commit. Each operation remembers the kind of result it owes, and the transaction
 * comes from the runner given at construction.
 */
#include "db/sqlite_batch.h"

#include "db/db_error.h"
#include "db/sql_builder.h"

SqliteBatch::SqliteBatch(std::shared_ptr<SqliteConnection> connection,
                         TransactionRunner inTransaction)
    : connection_(std::move(connection)), inTransaction_(std::move(inTransaction)) {}

void SqliteBatch::queue(SqlStatement statement, Result result) {
    if (committed_)
        throw DbError(QStringLiteral("Este lote ya se envió; armá uno nuevo."), statement.sql);
    operations_.push_back({std::move(statement), result});
}

void SqliteBatch::insert(const QString& table, const Row& values, const QString& nullColumnHack,
                         std::optional<ConflictRule> conflict) {
    queue(SqlBuilder::insert(table, values, nullColumnHack, conflict), Result::rowId);
}

void SqliteBatch::update(const QString& table, const Row& values, const QString& where,
                         const QVariantList& whereArgs, std::optional<ConflictRule> conflict) {
    queue(SqlBuilder::update(table, values, where, whereArgs, conflict), Result::count);
}

void SqliteBatch::remove(const QString& table, const QString& where,
                         const QVariantList& whereArgs) {
    queue(SqlBuilder::remove(table, where, whereArgs), Result::count);
}

void SqliteBatch::execute(const QString& sql, const QVariantList& args) {
    queue({sql, args}, Result::none);
}

void SqliteBatch::rawInsert(const QString& sql, const QVariantList& args) {
    queue({sql, args}, Result::rowId);
}

void SqliteBatch::rawUpdate(const QString& sql, const QVariantList& args) {
    queue({sql, args}, Result::count);
}

QVariant SqliteBatch::resultOf(Result result, const SqliteConnection::Outcome& outcome) {
    switch (result) {
        case Result::rowId:
            // An insert skipped by OR IGNORE changes no row, and SQLite's last row id would still
            // be that of an earlier insert, so null is given instead.
            return outcome.changes > 0 ? QVariant(outcome.lastRowId) : QVariant();
        case Result::count:
            return QVariant(outcome.changes);
        case Result::none:
            break;
    }
    // A plain execute still takes a place in the results, which keeps them lined up with the
    // queued operations.
    return QVariant();
}

QVariantList SqliteBatch::commit(bool noResult) {
    if (committed_)
        throw DbError(QStringLiteral("Este lote ya se envió; armá uno nuevo."));
    QVariantList results;
    inTransaction_([&] {
        for (const Operation& operation : operations_) {
            const SqliteConnection::Outcome outcome = connection_->run(operation.statement);
            if (!noResult)
                results.append(resultOf(operation.result, outcome));
        }
    });
    // Reached only when the runner returns without an error. After a failure the operations stay
    // queued and the batch still counts as unsent.
    committed_ = true;
    operations_.clear();
    return results;
}
