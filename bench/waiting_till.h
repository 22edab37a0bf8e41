#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

class SqliteDb;

// Another till of the same company file: every 20 ms it takes the write lock
// for a moment, as a sale does, and keeps the longest it had to wait.
class WaitingTill {
public:
    explicit WaitingTill(const QString& file);
    ~WaitingTill();
    WaitingTill(const WaitingTill&) = delete;
    WaitingTill& operator=(const WaitingTill&) = delete;

    qint64 longestWaitMs() const { return longestWaitMs_; }

private:
    void sell();

    std::unique_ptr<SqliteDb> db_;
    std::atomic<bool> stop_{false};
    std::atomic<qint64> longestWaitMs_{0};
    std::thread thread_;
};
