#pragma once

#include "db/app_exec.h"
#include "db/sqlite_connection.h"

#include <vector>

// Writes queued for one trip to the engine. Its commit runs them inside a
// transaction: its own one when the batch came from the database, the running
// one when it came from a transaction's executor. The first failing statement
// ends the commit with its error.
class SqliteBatch : public AppBatch {
public:
    // Runs the commit's work inside the right transaction.
    using TransactionRunner = std::function<void(const std::function<void()>& work)>;

    SqliteBatch(std::shared_ptr<SqliteConnection> connection, TransactionRunner inTransaction);

    void insert(const QString& table, const Row& values, const QString& nullColumnHack = {},
                std::optional<ConflictRule> conflict = std::nullopt) override;
    void update(const QString& table, const Row& values, const QString& where,
                const QVariantList& whereArgs,
                std::optional<ConflictRule> conflict = std::nullopt) override;
    void remove(const QString& table, const QString& where, const QVariantList& whereArgs) override;
    void execute(const QString& sql, const QVariantList& args) override;
    void rawInsert(const QString& sql, const QVariantList& args) override;
    void rawUpdate(const QString& sql, const QVariantList& args) override;
    QVariantList commit(bool noResult = false) override;

private:
    enum class Result { rowId, count, none };
    struct Operation {
        SqlStatement statement;
        Result result;
    };

    void queue(SqlStatement statement, Result result);
    static QVariant resultOf(Result result, const SqliteConnection::Outcome& outcome);

    std::shared_ptr<SqliteConnection> connection_;
    TransactionRunner inTransaction_;
    std::vector<Operation> operations_;
    bool committed_ = false;
};
