/*
 * Passes each call on to the RemoteDb it was built with and gives the result back unchanged;
 * exceptions pass through as well. The object holds just a reference, so the RemoteDb must outlive
 * it. Nothing here begins, commits or rolls back a transaction.
 */
#include "net/joined_remote_exec.h"

#include "net/remote_db.h"

Rows JoinedRemoteExec::query(const QString& table, const QueryOptions& options) {
    return db_.query(table, options);
}

Rows JoinedRemoteExec::rawQuery(const QString& sql, const QVariantList& args) {
    return db_.rawQuery(sql, args);
}

// An empty nullColumnHack and an absent conflict rule go on as they are; no default is put in
// their place here.
qint64 JoinedRemoteExec::insert(const QString& table, const Row& values,
                                const QString& nullColumnHack,
                                std::optional<ConflictRule> conflict) {
    return db_.insert(table, values, nullColumnHack, conflict);
}

qint64 JoinedRemoteExec::update(const QString& table, const Row& values, const QString& where,
                                const QVariantList& whereArgs,
                                std::optional<ConflictRule> conflict) {
    return db_.update(table, values, where, whereArgs, conflict);
}

qint64 JoinedRemoteExec::remove(const QString& table, const QString& where,
                                const QVariantList& whereArgs) {
    return db_.remove(table, where, whereArgs);
}

void JoinedRemoteExec::execute(const QString& sql, const QVariantList& args) {
    db_.execute(sql, args);
}

qint64 JoinedRemoteExec::rawInsert(const QString& sql, const QVariantList& args) {
    return db_.rawInsert(sql, args);
}

qint64 JoinedRemoteExec::rawUpdate(const QString& sql, const QVariantList& args) {
    return db_.rawUpdate(sql, args);
}

qint64 JoinedRemoteExec::rawDelete(const QString& sql, const QVariantList& args) {
    return db_.rawDelete(sql, args);
}

std::unique_ptr<AppBatch> JoinedRemoteExec::batch() {
    return db_.batch();
}

// The work is moved on and not run here, so the caller's function object is given up with the
// call.
void JoinedRemoteExec::afterCommit(std::function<void()> work) {
    db_.afterCommit(std::move(work));
}
