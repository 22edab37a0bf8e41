/*
 * Keeps the table of open transactions by id, with `mutex_` guarding the table and the closing
 * flag. Beginning a transaction and the rollbacks of `abandon` and `closeAll` happen outside that
 * lock, because they can wait on a database thread. A transaction that expires by itself stays
 * listed until `find` or the next `begin` drops it.
 */
#include "net/remote_transactions.h"

#include "core/user_error.h"

#include <atomic>

namespace {

std::atomic<qint64> gCounter{0};

}  // namespace

QString RemoteTransactions::begin(const QString& dbPath, std::chrono::milliseconds idleLimit,
                                  std::chrono::milliseconds lockWait) {
    {
        std::lock_guard lock(mutex_);
        if (closing_)
            throw UserError(QStringLiteral("La PC principal está cerrando la conexión."));
        dropEnded();
    }
    // Numbered before beginning, so a failure uses up its number: if T2 cannot begin, the next is
    // T3.
    const QString id = QStringLiteral("T") + QString::number(++gCounter);
    std::shared_ptr<RemoteTransaction> txn = RemoteTransaction::begin(dbPath, idleLimit, lockWait);
    std::lock_guard lock(mutex_);
    // Asked again because `closeAll` may have run during the wait for the write lock, and it could
    // not see a transaction not yet listed.
    if (closing_) {
        txn->rollback();
        throw UserError(QStringLiteral("La PC principal está cerrando la conexión."));
    }
    open_.insert(id, std::move(txn));
    return id;
}

std::shared_ptr<RemoteTransaction> RemoteTransactions::find(const QString& id) {
    std::lock_guard lock(mutex_);
    const auto it = open_.constFind(id);
    if (it == open_.constEnd())
        throw UserError(RemoteTransaction::expiredSentence());
    if ((*it)->hasEnded()) {
        open_.remove(id);
        throw UserError(RemoteTransaction::expiredSentence());
    }
    return *it;
}

std::shared_ptr<RemoteTransaction> RemoteTransactions::take(const QString& id) {
    std::lock_guard lock(mutex_);
    // May return one that has already ended; its `commit` then throws the expiry sentence.
    return open_.take(id);
}

void RemoteTransactions::abandon(const QString& id) {
    if (const auto txn = take(id))
        txn->rollback();
}

void RemoteTransactions::closeAll() {
    QHash<QString, std::shared_ptr<RemoteTransaction>> ending;
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        // Emptied in one step, so `find` fails at once while the rollbacks are still going on.
        ending.swap(open_);
    }
    for (const auto& txn : std::as_const(ending))
        txn->rollback();
}

void RemoteTransactions::reopen() {
    std::lock_guard lock(mutex_);
    closing_ = false;
}

void RemoteTransactions::dropEnded() {
    for (auto it = open_.begin(); it != open_.end();) {
        if ((*it)->hasEnded())
            it = open_.erase(it);
        else
            ++it;
    }
}
