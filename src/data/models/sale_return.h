#pragma once

#include "data/models/column_record.h"
#include "data/models/document_header.h"

#include <QString>

#include <optional>

// One return of goods from a past sale, one row of `returns`.
struct SaleReturn : DocumentHeader, ColumnRecord<SaleReturn> {
    static inline const QString kCreditNote = QStringLiteral("Nota de crédito");

    qint64 saleId = 0;
    QString saleRef;  // the sale's number as printed
    std::optional<qint64> userId;
    double total = 0;
    QString reason;
    QString refundMethod = QStringLiteral("Efectivo");
    QString caiNumber;  // the credit note's fiscal number, or empty

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<SaleReturn>& columns();
};
