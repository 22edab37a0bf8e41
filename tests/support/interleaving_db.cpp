/*
 * Forwards database calls to an inner executor and, after a read that mentions the cue, runs a
 * callback once. Calls go to the transaction's executor while one is open, else to the inner
 * database. The callback runs after the rows are fetched and before they are returned, so the
 * reader goes on with data that may already be stale.
 */
#include "support/interleaving_db.h"

InterleavingDb::InterleavingDb(AppDb& inner, QString cue, std::function<void()> meanwhile)
    : inner_(inner), cue_(std::move(cue)), meanwhile_(std::move(meanwhile)) {}

void InterleavingDb::cueOn(const QString& sql) {
    if (!meanwhile_ || !sql.contains(cue_))
        return;
    // Emptied before the call, so reads the callback makes through this object do not start it
    // again.
    const std::function<void()> once = std::exchange(meanwhile_, nullptr);
    once();
}

Rows InterleavingDb::query(const QString& table, const QueryOptions& options) {
    Rows rows = current().query(table, options);
    cueOn(table);
    return rows;
}

Rows InterleavingDb::rawQuery(const QString& sql, const QVariantList& args) {
    Rows rows = current().rawQuery(sql, args);
    cueOn(sql);
    return rows;
}

qint64 InterleavingDb::insert(const QString& table, const Row& values,
                              const QString& nullColumnHack, std::optional<ConflictRule> conflict) {
    return current().insert(table, values, nullColumnHack, conflict);
}

qint64 InterleavingDb::update(const QString& table, const Row& values, const QString& where,
                              const QVariantList& whereArgs, std::optional<ConflictRule> conflict) {
    return current().update(table, values, where, whereArgs, conflict);
}

qint64 InterleavingDb::remove(const QString& table, const QString& where,
                              const QVariantList& whereArgs) {
    return current().remove(table, where, whereArgs);
}

void InterleavingDb::execute(const QString& sql, const QVariantList& args) {
    current().execute(sql, args);
}

qint64 InterleavingDb::rawInsert(const QString& sql, const QVariantList& args) {
    return current().rawInsert(sql, args);
}

qint64 InterleavingDb::rawUpdate(const QString& sql, const QVariantList& args) {
    return current().rawUpdate(sql, args);
}

qint64 InterleavingDb::rawDelete(const QString& sql, const QVariantList& args) {
    return current().rawDelete(sql, args);
}

void InterleavingDb::runTransaction(const std::function<void(AppExec&)>& action) {
    inner_.transaction([&](AppExec& exec) {
        transactionExec_ = &exec;
        try {
            // Hands over this object instead of exec, so reads inside the transaction can still
            // set off the callback.
            action(*this);
        } catch (...) {
            // Cleared on failure too, or later calls would go to the executor of a transaction
            // that is over.
            transactionExec_ = nullptr;
            throw;
        }
        transactionExec_ = nullptr;
    });
}
