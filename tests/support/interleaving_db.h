#pragma once

#include "db/app_exec.h"

#include <functional>
#include <utility>

// An executor over another that runs `meanwhile` once, just after the first
// read whose statement mentions `cue` (a table's name for `query`): what another register does
// between a repository's check and its write. Everything else passes straight on, in and out of
// transactions.
class InterleavingDb : public AppDb {
public:
    InterleavingDb(AppDb& inner, QString cue, std::function<void()> meanwhile);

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
    std::unique_ptr<AppBatch> batch() override { return current().batch(); }
    void afterCommit(std::function<void()> work) override {
        current().afterCommit(std::move(work));
    }
    void close() override {}
    std::unique_ptr<AppDb> openSibling() const override { return inner_.openSibling(); }

protected:
    void runTransaction(const std::function<void(AppExec&)>& action) override;

private:
    // The transaction's executor while one runs, else the inner database.
    AppExec& current() { return transactionExec_ ? *transactionExec_ : inner_; }
    void cueOn(const QString& sql);

    AppDb& inner_;
    AppExec* transactionExec_ = nullptr;
    QString cue_;
    std::function<void()> meanwhile_;
};
