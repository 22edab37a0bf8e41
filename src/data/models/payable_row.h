#pragma once

#include "core/clock.h"
#include "data/models/purchase.h"
#include "db/row.h"

#include <QDateTime>
#include <QString>

// A purchase on credit as the payables see it: with its supplier and the late
// charges the supplier added. The term in days is the company's general one.
struct PayableRow {
    static inline const QString kNoSupplier = QStringLiteral("Sin proveedor");

    Purchase purchase;
    QString supplierName;
    double charges = 0;

    // A purchase row with `sup_name` and `charges`.
    static PayableRow fromMap(const Row& row);

    // Total and charges less what was paid, never below 0.
    double owed() const;
    // The purchase's own due date when it is a date, else its date plus the term.
    QDateTime dueDate(int termDays) const;
    qint64 daysLate(int termDays, const QDateTime& now = Clock::now()) const;
    bool isOverdue(int termDays, const QDateTime& now = Clock::now()) const;
};
