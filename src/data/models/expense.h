#pragma once

#include "db/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Money that left the business outside its purchases, one row of `expenses`.
struct Expense {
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

    static Expense fromMap(const Row& row);
    // Every column this record writes; `id` only when it has one.
    Row toMap() const;
};
