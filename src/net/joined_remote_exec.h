#pragma once

#include "db/app_exec.h"

class RemoteDb;

// What a remote transaction's action receives: the same calls as the
// RemoteDb, which carry the open transaction's id, but no database of its own.
// Code that joins "the caller's transaction" then joins this one, as it does
// with a local file, instead of starting a second one that cannot nest.
class JoinedRemoteExec : public AppExec {
public:
    explicit JoinedRemoteExec(RemoteDb& db) : db_(db) {}

    Rows query(const QString& table, const QueryOptions& options = {}) override;
    Rows rawQuery(const QString& sql, const QVariantList& args = {}) override;
    qint64 insert(const QString& table, const Row& values, const QString& nullColumnHack = {},
                  std::optional<ConflictRule> conflict = std::nullopt) override;
    qint64 update(const QString& table, const Row& values, const QString& where = {},
                  const QVariantList& whereArgs = {},
                  std::optional<ConflictRule> conflict = std::nullopt) override;
    qint64 remove(const QString& table, const QString& where = {},
                  const QVariantList& whereArgs = {}) override;
    void execute(const QString& sql, const QVariantList& args = {}) override;
    qint64 rawInsert(const QString& sql, const QVariantList& args = {}) override;
    qint64 rawUpdate(const QString& sql, const QVariantList& args = {}) override;
    qint64 rawDelete(const QString& sql, const QVariantList& args = {}) override;
    std::unique_ptr<AppBatch> batch() override;
    // Waits, like the rest of the transaction, for the principal's commit.
    void afterCommit(std::function<void()> work) override;

private:
    RemoteDb& db_;
};
