#pragma once

#include "db/row.h"
#include "db/sql_statement.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

// One open SQLite connection: runs statements through prepare, bind and step
// and turns their results into rows. Work on it is serialised: a transaction
// holds the connection for its whole action, and every other use waits until
// it ends (or, from the thread that runs the action, fails at once).
class SqliteConnection {
public:
    // What a writing statement did.
    struct Outcome {
        qint64 changes = 0;
        qint64 lastRowId = 0;
    };

    // Opens (creating when missing) the file with a busy timeout, so a writer
    // that meets another connection's lock waits, and the write-ahead log.
    static std::shared_ptr<SqliteConnection> open(const QString& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void close();

    // Direct use, for code that already holds the connection (a running
    // transaction). Errors throw DbError.
    Rows select(const SqlStatement& statement);
    // Hands each row to `onRow` as it is read; `onRow` must not use the connection.
    void selectEach(const SqlStatement& statement, const RowSink& onRow);
    Outcome run(const SqlStatement& statement);

    // Use from outside any transaction: waits for a running one to end. A
    // statement that leaves a transaction open is rolled back and fails.
    Rows selectSerialised(const SqlStatement& statement);
    void selectEachSerialised(const SqlStatement& statement, const RowSink& onRow);
    Outcome runSerialised(const SqlStatement& statement);

    // Runs the body between "BEGIN IMMEDIATE" and "COMMIT"; when the body
    // throws, rolls back and rethrows the same exception.
    void runTransaction(const std::function<void()>& body);

    // How long a statement waits for another connection's lock.
    void setBusyTimeout(std::chrono::milliseconds limit);
    // The longest text or byte string a statement may make or read; one
    // longer fails with SQLITE_TOOBIG before it is built.
    void limitValueBytes(int bytes);

    static constexpr int kBusyTimeoutMs = 25000;  // longer than a remote transaction may idle
    // How often a statement that meets another connection's lock tries again.
    static constexpr int kBusyRetryMs = 2;

private:
    explicit SqliteConnection(sqlite3* handle);
    // SQLite's authorizer: asks the thread's StatementCheck, if any.
    static int authorize(void* self, int action, const char* first, const char* second,
                         const char* database, const char* trigger) noexcept;
    // SQLite's busy handler: waits kBusyRetryMs between tries, up to the
    // busy timeout.
    static int waitWhileBusy(void* self, int tries) noexcept;
    template <typename Work>
    auto serialised(Work&& work);
    // Runs the connection's own statements (its settings, its transaction
    // control), which no StatementCheck is asked about.
    template <typename Work>
    void own(Work&& work);
    void requireOpen(const QString& sql) const;
    void rollbackQuietly();
    void requireAutocommit(const SqlStatement& statement);

    sqlite3* handle_;
    bool ownStatement_ = false;
    // The sentence of the StatementCheck that refused the statement being
    // prepared.
    QString refusal_;
    std::mutex mutex_;
    std::atomic<std::thread::id> transactionThread_;
    std::atomic<int> busyTimeoutMs_{kBusyTimeoutMs};
    std::chrono::steady_clock::time_point busySince_;
};
