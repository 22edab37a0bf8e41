#pragma once

#include "core/clock.h"
#include "data/models/column_record.h"
#include "db/row.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// How close a batch is to its expiry date, for an alert period of d days.
enum class ExpiryStatus { expired, soon, ok };

// One row of `batches`: units of a product that expire on one date. A record
// beside the stock, not the stock itself.
struct Batch : ColumnRecord<Batch> {
    std::optional<qint64> id;
    std::optional<qint64> productId;
    QString code;
    QString name;
    double qty = 0;
    QString expiry;  // "yyyy-MM-dd"
    QString note;
    QDateTime createdAt;

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<Batch>& columns();

    // Invalid when `expiry` is not a date.
    QDate expiryDate() const;
    // Whole days from `today` to the expiry date; 0 on the day, negative after.
    qint64 daysLeft(const QDate& today = Clock::today()) const;
    ExpiryStatus status(int alertDays, const QDate& today = Clock::today()) const;
};
