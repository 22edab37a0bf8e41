/*
 * Turns each operation into one SQL statement with its arguments and sends it through one of three
 * virtual calls: select for a whole result, selectEach for row by row, run for writes. The
 * subclass decides there whether the statement waits for the lock or joins a transaction. Writes
 * then reduce the outcome to an id or a count.
 */
#include "db/sqlite_executor.h"

#include "db/sql_builder.h"

template <typename Base>
Rows SqliteExecutor<Base>::query(const QString& table, const QueryOptions& options) {
    return select(SqlBuilder::query(table, options));
}

template <typename Base>
Rows SqliteExecutor<Base>::rawQuery(const QString& sql, const QVariantList& args) {
    return select({sql, args});
}

template <typename Base>
void SqliteExecutor<Base>::eachRow(const QString& sql, const QVariantList& args,
                                   const RowSink& onRow) {
    selectEach({sql, args}, onRow);
}

template <typename Base>
qint64 SqliteExecutor<Base>::insert(const QString& table, const Row& values,
                                    const QString& nullColumnHack,
                                    std::optional<ConflictRule> conflict) {
    // SQLite keeps the last row id from earlier inserts. If row 41 was the last one written and
    // this insert is ignored on a conflict, the outcome holds 0 changes and id 41, and the result
    // is 0.
    return insertedId(run(SqlBuilder::insert(table, values, nullColumnHack, conflict)));
}

template <typename Base>
qint64 SqliteExecutor<Base>::update(const QString& table, const Row& values, const QString& where,
                                    const QVariantList& whereArgs,
                                    std::optional<ConflictRule> conflict) {
    // Counts the rows changed by the statement itself, without those its triggers wrote.
    return run(SqlBuilder::update(table, values, where, whereArgs, conflict)).changes;
}

template <typename Base>
qint64 SqliteExecutor<Base>::remove(const QString& table, const QString& where,
                                    const QVariantList& whereArgs) {
    return run(SqlBuilder::remove(table, where, whereArgs)).changes;
}

template <typename Base>
void SqliteExecutor<Base>::execute(const QString& sql, const QVariantList& args) {
    run({sql, args});
}

template <typename Base>
qint64 SqliteExecutor<Base>::rawInsert(const QString& sql, const QVariantList& args) {
    return insertedId(run({sql, args}));
}

template <typename Base>
qint64 SqliteExecutor<Base>::rawUpdate(const QString& sql, const QVariantList& args) {
    return run({sql, args}).changes;
}

template <typename Base>
qint64 SqliteExecutor<Base>::rawDelete(const QString& sql, const QVariantList& args) {
    return run({sql, args}).changes;
}

// The member definitions are visible only in this source file, so each Base in use needs its
// instantiation here or linking fails.
template class SqliteExecutor<AppDb>;
template class SqliteExecutor<AppExec>;
