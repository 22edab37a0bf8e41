/*
 * Forwards database calls to an inner executor and logs the reads, so that a test can ask which
 * statements ran and how many rows they brought. The three read methods append to `reads` after
 * the inner call returns, so a read that throws leaves no entry. Writes pass through unlogged, and
 * `rowsReadFrom` sums over the log.
 */
#include "support/recording_exec.h"

#include "db/sql_builder.h"

qsizetype RecordingExec::rowsReadFrom(const QString& text) const {
    qsizetype rows = 0;
    // The match is a case-sensitive substring, so "sale" also counts reads of "sale_items"; a
    // statement that mentions the text twice still adds its rows once.
    for (const Read& read : reads)
        if (read.sql.contains(text))
            rows += read.rows;
    return rows;
}

Rows RecordingExec::query(const QString& table, const QueryOptions& options) {
    Rows rows = inner_.query(table, options);
    // The inner call takes options, not SQL, so the statement is built again here for the log
    // alone.
    const SqlStatement statement = SqlBuilder::query(table, options);
    reads.append({statement.sql, rows.size(), statement.args});
    return rows;
}

Rows RecordingExec::rawQuery(const QString& sql, const QVariantList& args) {
    Rows rows = inner_.rawQuery(sql, args);
    reads.append({sql, rows.size(), args});
    return rows;
}

void RecordingExec::eachRow(const QString& sql, const QVariantList& args, const RowSink& onRow) {
    // Rows are streamed and no list is left to measure, hence the count.
    qsizetype count = 0;
    inner_.eachRow(sql, args, [&](const Row& row) {
        ++count;
        onRow(row);
    });
    reads.append({sql, count, args});
}

qint64 RecordingExec::insert(const QString& table, const Row& values, const QString& nullColumnHack,
                             std::optional<ConflictRule> conflict) {
    return inner_.insert(table, values, nullColumnHack, conflict);
}

qint64 RecordingExec::update(const QString& table, const Row& values, const QString& where,
                             const QVariantList& whereArgs, std::optional<ConflictRule> conflict) {
    return inner_.update(table, values, where, whereArgs, conflict);
}

qint64 RecordingExec::remove(const QString& table, const QString& where,
                             const QVariantList& whereArgs) {
    return inner_.remove(table, where, whereArgs);
}

void RecordingExec::execute(const QString& sql, const QVariantList& args) {
    inner_.execute(sql, args);
}

qint64 RecordingExec::rawInsert(const QString& sql, const QVariantList& args) {
    return inner_.rawInsert(sql, args);
}

qint64 RecordingExec::rawUpdate(const QString& sql, const QVariantList& args) {
    return inner_.rawUpdate(sql, args);
}

qint64 RecordingExec::rawDelete(const QString& sql, const QVariantList& args) {
    return inner_.rawDelete(sql, args);
}
