#pragma once

#include "core/clock.h"
#include "data/models/column_record.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One work shift ("turno"), one row of `shifts`. An open shift has no end;
// the table stores it as ''.
struct Shift : ColumnRecord<Shift> {
    std::optional<qint64> id;
    std::optional<qint64> userId;  // none: marked while nobody was signed in
    QString userName;
    QDateTime startedAt;
    std::optional<QDateTime> endedAt;
    QString note;
    QString editedBy;  // the administrator who added or last corrected it

    // Its row, column by column: every column but the id is written.
    static const RecordColumns<Shift>& columns();

    double hours() const;
    bool looksForgotten(const QDateTime& now = Clock::now()) const;

    bool operator==(const Shift& other) const = default;
};
