#pragma once

#include "db/sqlite_executor.h"

#include <vector>

// The executor that a transaction's action receives. It runs every statement
// inside that transaction and refuses all work once the action has ended.
class SqliteExec : public SqliteExecutor<AppExec> {
public:
    explicit SqliteExec(std::shared_ptr<SqliteConnection> connection);

    std::unique_ptr<AppBatch> batch() override;
    void afterCommit(std::function<void()> work) override;
    // The work queued for after the commit, handed over once.
    std::vector<std::function<void()>> takeAfterCommit();
    // Called when the action has ended: from then on every use throws.
    void finish();

protected:
    Rows select(const SqlStatement& statement) override;
    void selectEach(const SqlStatement& statement, const RowSink& onRow) override;
    SqliteConnection::Outcome run(const SqlStatement& statement) override;

private:
    void requireRunning(const QString& sql) const;

    std::shared_ptr<SqliteConnection> connection_;
    // Shared with the batches made here, which may outlive the action.
    std::shared_ptr<bool> running_;
    std::vector<std::function<void()>> afterCommit_;
};
