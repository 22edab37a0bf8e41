#pragma once

#include "data/models/column_record.h"
#include "db/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Money that left the business outside its purchases, one row of `expenses`.
struct Expense : ColumnRecord<Expense> {
    static inline const QString kDefaultCategory = QStringLiteral("Otros");
    static inline const QString kCash = QStringLiteral("Efectivo");

    std::optional<qint64> id;
    QDateTime date;
    QString category = kDefaultCategory;
    QString description;
    double amount = 0;
    QString method = kCash;
    QString supplierName;
    QString reference;
    QString note;
    std::optional<qint64> cashMovementId;
    QString userName;

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<Expense>& columns();
};
