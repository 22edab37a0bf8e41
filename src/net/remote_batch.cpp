/*
 * Collects writes as encoded operations in a JSON array and sends them together on commit. The
 * queued operations carry an empty transaction id, because commit puts the id once on the request
 * that encloses them.
 */
#include "net/remote_batch.h"

#include "net/remote_db.h"

RemoteBatch::RemoteBatch(RemoteDb& db) : db_(db) {}

void RemoteBatch::insert(const QString& table, const Row& values, const QString& nullColumnHack,
                         std::optional<ConflictRule> conflict) {
    ops_.push_back(LanCodec::insert({}, table, values, nullColumnHack, conflict));
}

void RemoteBatch::update(const QString& table, const Row& values, const QString& where,
                         const QVariantList& whereArgs, std::optional<ConflictRule> conflict) {
    ops_.push_back(LanCodec::update({}, table, values, where, whereArgs, conflict));
}

void RemoteBatch::remove(const QString& table, const QString& where,
                         const QVariantList& whereArgs) {
    ops_.push_back(LanCodec::remove({}, table, where, whereArgs));
}

void RemoteBatch::execute(const QString& sql, const QVariantList& args) {
    ops_.push_back(LanCodec::statement(QStringLiteral("execute"), {}, sql, args));
}

void RemoteBatch::rawInsert(const QString& sql, const QVariantList& args) {
    ops_.push_back(LanCodec::statement(QStringLiteral("rawInsert"), {}, sql, args));
}

void RemoteBatch::rawUpdate(const QString& sql, const QVariantList& args) {
    ops_.push_back(LanCodec::statement(QStringLiteral("rawUpdate"), {}, sql, args));
}

QVariantList RemoteBatch::commit(bool noResult) {
    if (ops_.empty())
        return {};
    // The transaction is the one open now, not the one open when the writes were queued.
    LanCodec::Json request = LanCodec::request(QStringLiteral("batch"), db_.openTransaction());
    request["ops"] = ops_;
    request["noResult"] = noResult;
    const QVariantList results = db_.sendForList(request);
    // Reached only when sendForList did not throw. Emptying the queue lets the batch be filled
    // again without sending the same writes twice.
    ops_ = LanCodec::Json::array();
    return results;
}
