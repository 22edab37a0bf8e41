#pragma once

#include "db/app_exec.h"
#include "net/lan_codec.h"

class RemoteDb;

// Writes queued for the principal PC and sent as one "batch" request, inside
// the remote transaction when one is open.
class RemoteBatch : public AppBatch {
public:
    explicit RemoteBatch(RemoteDb& db);

    void insert(const QString& table, const Row& values, const QString& nullColumnHack = {},
                std::optional<ConflictRule> conflict = std::nullopt) override;
    void update(const QString& table, const Row& values, const QString& where,
                const QVariantList& whereArgs,
                std::optional<ConflictRule> conflict = std::nullopt) override;
    void remove(const QString& table, const QString& where, const QVariantList& whereArgs) override;
    void execute(const QString& sql, const QVariantList& args) override;
    void rawInsert(const QString& sql, const QVariantList& args) override;
    void rawUpdate(const QString& sql, const QVariantList& args) override;
    // Nothing queued: an empty list and nothing is sent. A failed commit
    // keeps the queue.
    QVariantList commit(bool noResult = false) override;

private:
    RemoteDb& db_;
    LanCodec::Json ops_ = LanCodec::Json::array();
};
