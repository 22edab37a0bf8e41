#pragma once

#include "db/app_exec.h"
#include "db/sqlite_connection.h"

// The operations of an executor on a SQLite connection, written once for the
// database itself (Base = AppDb) and for a running transaction (Base =
// AppExec). Subclasses say how a statement reaches the connection.
template <typename Base>
class SqliteExecutor : public Base {
public:
    Rows query(const QString& table, const QueryOptions& options = {}) override;
    Rows rawQuery(const QString& sql, const QVariantList& args = {}) override;
    void eachRow(const QString& sql, const QVariantList& args, const RowSink& onRow) override;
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

    // The id of the row an insert wrote, or 0 when it wrote none.
    static qint64 insertedId(const SqliteConnection::Outcome& outcome) {
        return outcome.changes > 0 ? outcome.lastRowId : 0;
    }

protected:
    virtual Rows select(const SqlStatement& statement) = 0;
    virtual void selectEach(const SqlStatement& statement, const RowSink& onRow) = 0;
    virtual SqliteConnection::Outcome run(const SqlStatement& statement) = 0;
};
