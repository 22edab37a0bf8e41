#pragma once

#include "db/row.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// SQLite's ON CONFLICT resolutions; the position (0 to 4) travels on the LAN.
enum class ConflictRule { rollback = 0, abort = 1, fail = 2, ignore = 3, replace = 4 };

// The optional parts of a structured query.
struct QueryOptions {
    bool distinct = false;
    QStringList columns;  // empty: all columns
    QString where;
    QVariantList whereArgs;
    QString groupBy;
    QString having;
    QString orderBy;
    std::optional<qint64> limit;
    std::optional<qint64> offset;
};

class AppBatch;

// An executor of statements. Repositories receive one and never know whether
// it runs on the local file or on the principal PC.
class AppExec {
public:
    virtual ~AppExec() = default;

    virtual Rows query(const QString& table, const QueryOptions& options = {}) = 0;
    virtual Rows rawQuery(const QString& sql, const QVariantList& args = {}) = 0;
    // The rows of rawQuery handed over one at a time, without keeping them
    // all at once where the executor reads them one by one. `onRow` must not
    // use the database.
    virtual void eachRow(const QString& sql, const QVariantList& args, const RowSink& onRow) {
        for (const Row& row : rawQuery(sql, args))
            onRow(row);
    }
    // The new row's id, or 0 when no row was written (skipped by `ignore`).
    virtual qint64 insert(const QString& table, const Row& values,
                          const QString& nullColumnHack = {},
                          std::optional<ConflictRule> conflict = std::nullopt) = 0;
    // A null `where` changes every row. Returns the rows changed.
    virtual qint64 update(const QString& table, const Row& values, const QString& where = {},
                          const QVariantList& whereArgs = {},
                          std::optional<ConflictRule> conflict = std::nullopt) = 0;
    virtual qint64 remove(const QString& table, const QString& where = {},
                          const QVariantList& whereArgs = {}) = 0;
    virtual void execute(const QString& sql, const QVariantList& args = {}) = 0;
    virtual qint64 rawInsert(const QString& sql, const QVariantList& args = {}) = 0;
    virtual qint64 rawUpdate(const QString& sql, const QVariantList& args = {}) = 0;
    virtual qint64 rawDelete(const QString& sql, const QVariantList& args = {}) = 0;
    virtual std::unique_ptr<AppBatch> batch() = 0;
    // Runs `work` once what was written here is committed: at once outside a
    // transaction, after the outermost commit inside one, never after a
    // rollback. `work` must not throw.
    virtual void afterCommit(std::function<void()> work) { work(); }
};

// A queue of writes sent to the engine in one go: all of them or none.
class AppBatch {
public:
    virtual ~AppBatch() = default;

    virtual void insert(const QString& table, const Row& values, const QString& nullColumnHack = {},
                        std::optional<ConflictRule> conflict = std::nullopt) = 0;
    virtual void update(const QString& table, const Row& values, const QString& where,
                        const QVariantList& whereArgs,
                        std::optional<ConflictRule> conflict = std::nullopt) = 0;
    virtual void remove(const QString& table, const QString& where,
                        const QVariantList& whereArgs) = 0;
    virtual void execute(const QString& sql, const QVariantList& args) = 0;
    virtual void rawInsert(const QString& sql, const QVariantList& args) = 0;
    virtual void rawUpdate(const QString& sql, const QVariantList& args) = 0;
    // One result per queued operation (row id or null for an insert, count for
    // an update or delete, null for an execute); empty with `noResult`.
    virtual QVariantList commit(bool noResult = false) = 0;
};

// An executor that owns its connection: it can run a transaction and close.
class AppDb : public AppExec {
public:
    // Runs the action inside one transaction: commits when it returns, rolls
    // back and rethrows when it throws. Inside the action use only `exec`.
    template <typename Action>
    auto transaction(Action&& action) -> decltype(action(std::declval<AppExec&>())) {
        using Result = decltype(action(std::declval<AppExec&>()));
        if constexpr (std::is_void_v<Result>) {
            runTransaction([&](AppExec& exec) { action(exec); });
        } else {
            std::optional<Result> result;
            runTransaction([&](AppExec& exec) { result.emplace(action(exec)); });
            return std::move(*result);
        }
    }

    virtual void close() = 0;
    // A new executor of its own on the same database (another connection to
    // the file, another client of the principal PC), for work on another
    // thread. Cheap to make: nothing is read or sent until it is used.
    virtual std::unique_ptr<AppDb> openSibling() const = 0;

protected:
    virtual void runTransaction(const std::function<void(AppExec&)>& action) = 0;
};
