#pragma once

#include "db/sqlite_executor.h"

// A company database on a local SQLite file. Its transactions begin with
// "BEGIN IMMEDIATE"; while one runs, every other use of this database waits
// for it to end, and a use from inside the running action fails at once.
class SqliteDb : public SqliteExecutor<AppDb> {
public:
    // Opens (creating when missing) the file; throws DbError.
    static std::unique_ptr<SqliteDb> open(const QString& path);
    // Opens (creating when missing) the file; throws DbError.
    explicit SqliteDb(const QString& path);
    ~SqliteDb() override;

    // Makes the SQLite engine ready; called once at start-up.
    static void prepareEngine();

    std::unique_ptr<AppBatch> batch() override;
    // How long a statement waits for another connection's lock.
    void setBusyTimeout(std::chrono::milliseconds limit);
    // The longest text or byte string a statement may make or read; one
    // longer fails (SQLITE_TOOBIG) before it is built.
    void limitValueBytes(int bytes);
    void close() override;
    std::unique_ptr<AppDb> openSibling() const override;

protected:
    void runTransaction(const std::function<void(AppExec&)>& action) override;
    Rows select(const SqlStatement& statement) override;
    void selectEach(const SqlStatement& statement, const RowSink& onRow) override;
    SqliteConnection::Outcome run(const SqlStatement& statement) override;

private:
    std::shared_ptr<SqliteConnection> connection_;
    QString path_;
};
