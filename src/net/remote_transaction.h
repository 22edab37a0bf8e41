#pragma once

#include "db/app_exec.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// One register's transaction on the principal: a connection of its own to the
// company file, inside "BEGIN IMMEDIATE" on a thread of its own, held between
// requests until the register commits or rolls back, the server stops, or it
// stays unused for the idle limit (then it rolls back). While it is open,
// SQLite's write lock makes every other writer of the file wait.
class RemoteTransaction {
public:
    // Answers the JSON text of the reply's result.
    using Work = std::function<std::string(AppExec&)>;

    // Opens the connection, with values limited as for every register's
    // statements (LanOperations::maxValueBytes), and begins; returns once the
    // transaction holds the write lock. Throws the failure when it cannot
    // begin, also when another connection keeps the lock for longer than
    // `lockWait`.
    static std::shared_ptr<RemoteTransaction> begin(const QString& dbPath,
                                                    std::chrono::milliseconds idleLimit,
                                                    std::chrono::milliseconds lockWait);
    ~RemoteTransaction();
    RemoteTransaction(const RemoteTransaction&) = delete;
    RemoteTransaction& operator=(const RemoteTransaction&) = delete;

    // Runs the work inside the transaction and restarts the idle limit.
    // Throws the work's failure, or the expiry sentence once it has ended.
    std::string run(const Work& work);
    // Returns only after the database has committed; throws its failure.
    void commit();
    // Rolls back unless it has already ended; waits until it has.
    void rollback();
    bool hasEnded() const;

    static QString expiredSentence();

private:
    enum class State { beginning, open, ended };
    enum class Outcome { undecided, commit, rollback };
    struct Job {
        Work work;
        std::promise<std::string> result;
    };

    explicit RemoteTransaction(std::chrono::milliseconds idleLimit);
    void serve(const QString& dbPath, std::chrono::milliseconds lockWait);
    void hold(AppExec& exec);
    void finish(std::exception_ptr failure);
    void waitUntilEnded(std::unique_lock<std::mutex>& lock);

    const std::chrono::milliseconds idleLimit_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::beginning;
    Outcome outcome_ = Outcome::undecided;
    std::deque<std::shared_ptr<Job>> jobs_;
    std::chrono::steady_clock::time_point deadline_;
    std::exception_ptr failure_;
    std::thread thread_;
};
