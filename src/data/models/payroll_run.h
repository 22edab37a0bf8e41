#pragma once

#include "data/models/column_row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One payroll run, one row of `payroll_runs`: a draft, or paid and booked as
// the expense `expenseId`.
struct PayrollRun : ColumnRow<PayrollRun> {
    static inline const QString kDraft = QStringLiteral("draft");
    static inline const QString kPaid = QStringLiteral("paid");

    std::optional<qint64> id;
    QString reference;
    QString period;
    QDateTime date;
    double gross = 0;
    double deductions = 0;
    double net = 0;
    QString status = kDraft;
    std::optional<qint64> expenseId;

    // Its row, column by column: what fromMap reads.
    static const RecordColumns<PayrollRun>& columns();

    bool isPaid() const { return status == kPaid; }
};
