#pragma once

#include "net/remote_transaction.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <memory>
#include <mutex>

// The registers' transactions that the LAN server holds open, by id ("T1",
// "T2", ...). The counter lives as long as the process, so ids are never
// handed out twice, not even after the server restarts.
class RemoteTransactions {
public:
    // Begins a transaction on the file and returns its id; throws when the
    // database cannot begin one or the server is stopping.
    QString begin(const QString& dbPath, std::chrono::milliseconds idleLimit,
                  std::chrono::milliseconds lockWait);
    // The open transaction of that id; throws the expiry sentence otherwise.
    std::shared_ptr<RemoteTransaction> find(const QString& id);
    // Removes and returns it; null when it is not open any more.
    std::shared_ptr<RemoteTransaction> take(const QString& id);
    // Rolls it back if it is open: its register can no longer count on it.
    void abandon(const QString& id);
    // Rolls every transaction back and refuses new ones until `reopen`.
    void closeAll();
    void reopen();

private:
    void dropEnded();

    std::mutex mutex_;
    QHash<QString, std::shared_ptr<RemoteTransaction>> open_;
    bool closing_ = false;
};
