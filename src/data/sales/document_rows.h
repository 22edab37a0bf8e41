#pragma once

#include "data/models/row_fields.h"
#include "db/app_exec.h"

#include <QList>
#include <QString>

#include <optional>

// What every document repository does with its own tables: reads a document
// by its id and the rows that hang from one (its lines, parts or events), each
// mapped to its record by the record's `fromMap`; stores a document with its
// lines and removes one with them, inside the caller's transaction.
struct DocumentRows {
    // The row of `table` stored under `id`, or none.
    template <typename Record>
    static std::optional<Record> byId(AppExec& exec, const QString& table, qint64 id) {
        const Rows rows =
            exec.rawQuery(QStringLiteral("SELECT * FROM %1 WHERE id = ? LIMIT 1").arg(table), {id});
        return rows.isEmpty() ? std::nullopt : std::optional(Record::fromMap(rows.first()));
    }

    // The rows of `table` whose `ownerColumn` holds `ownerId`, in `orderBy` order.
    template <typename Record>
    static QList<Record> ownedBy(AppExec& exec, const QString& table, const QString& ownerColumn,
                                 qint64 ownerId, const QString& orderBy = QStringLiteral("id")) {
        QueryOptions options;
        options.where = ownerColumn + QStringLiteral(" = ?");
        options.whereArgs = {ownerId};
        options.orderBy = orderBy;
        return RowFields::mapAll<Record>(exec.query(table, options));
    }

    // Inserts `document` into `table`, then each of `lines` into `linesTable`
    // under the new id (the line's `toMap(documentId)`); returns the id.
    template <typename Line>
    static qint64 insertWithLines(AppExec& exec, const QString& table, const Row& document,
                                  const QString& linesTable, const QList<Line>& lines) {
        const qint64 id = exec.insert(table, document);
        const auto batch = exec.batch();
        for (const Line& line : lines)
            batch->insert(linesTable, line.toMap(id));
        batch->commit(true);
        return id;
    }

    // Deletes the rows of `linesTable` whose `ownerColumn` holds `id`, then the
    // document itself from `table`.
    static void removeWithLines(AppExec& exec, const QString& table, const QString& linesTable,
                                const QString& ownerColumn, qint64 id) {
        exec.remove(linesTable, ownerColumn + QStringLiteral(" = ?"), {id});
        exec.remove(table, QStringLiteral("id = ?"), {id});
    }
};
