#pragma once

#include "data/models/column_record.h"
#include "db/row.h"

#include <QString>

#include <optional>

// Somebody on the payroll, one row of `employees`. The salary is that of one
// pay period, not of a month.
struct Employee : ColumnRecord<Employee> {
    static inline const QString kMonthly = QStringLiteral("mensual");
    static inline const QString kFortnightly = QStringLiteral("quincenal");
    static inline const QString kWeekly = QStringLiteral("semanal");

    std::optional<qint64> id;
    QString code;
    QString name;
    QString identity;
    QString phone;
    QString email;
    QString address;
    QString position;
    double salary = 0;
    QString frequency = kMonthly;
    QString hiredAt;
    bool active = true;
    QString note;

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<Employee>& columns();

    // The salary brought to a month: ×1 monthly, ×2 fortnightly, ×4.33
    // weekly; any other frequency counts as monthly.
    double monthlyBase() const;
    // The part of a month one pay period is: 1, 0.5 or 1/4.33.
    double periodShare() const;
};
