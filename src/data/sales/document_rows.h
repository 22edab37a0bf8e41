#pragma once

#include "data/models/row_fields.h"
#include "db/app_exec.h"

#include <QList>
#include <QString>

#include <optional>

// The reads every document repository makes of its own tables: a document by
// its id, and the rows that hang from one (its lines, parts or events), each
// mapped to its record by the record's `fromMap`.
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
};
