#pragma once

#include "data/models/credit_figures.h"
#include "data/models/purchase.h"
#include "db/row.h"

#include <QDateTime>
#include <QString>

// A purchase on credit as the payables see it: with its supplier and the late
// charges the supplier added. The term in days is the company's general one.
struct PayableRow : CreditFigures<PayableRow> {
    static inline const QString kNoSupplier = QStringLiteral("Sin proveedor");

    Purchase purchase;
    QString supplierName;

    // A purchase row with `sup_name` and `charges`.
    static PayableRow fromMap(const Row& row);

    const Purchase& document() const { return purchase; }
    // The purchase's own due date when it is a date, else its date plus the term.
    QDateTime dueDate(int termDays) const;
};
