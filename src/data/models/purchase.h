#pragma once

#include "data/models/column_record.h"
#include "data/models/document_header.h"

#include <QString>

#include <optional>

// A purchase from a supplier, one row of `purchases`. Freight is paid to
// somebody else and is never part of what is owed to the supplier.
struct Purchase : DocumentHeader, ColumnRecord<Purchase> {
    static inline const QString kPaid = QStringLiteral("paid");
    static inline const QString kCredit = QStringLiteral("credit");

    QString supplier;
    std::optional<qint64> supplierId;
    double total = 0;
    double paid = 0;
    QString status = kPaid;
    QString dueDate;  // "yyyy-MM-dd", empty for none
    std::optional<qint64> userId;
    double freight = 0;

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<Purchase>& columns();

    bool isCredit() const { return status == kCredit; }
    // What is left to pay, within 0 and the total.
    double balance() const;
};
