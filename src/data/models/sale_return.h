#pragma once

#include "data/models/document_header.h"

#include <QString>

#include <optional>

// One return of goods from a past sale, one row of `returns`.
struct SaleReturn : DocumentHeader {
    static inline const QString kCreditNote = QStringLiteral("Nota de crédito");

    qint64 saleId = 0;
    QString saleRef;  // the sale's number as printed
    std::optional<qint64> userId;
    double total = 0;
    QString reason;
    QString refundMethod = QStringLiteral("Efectivo");
    QString caiNumber;  // the credit note's fiscal number, or empty

    static SaleReturn fromMap(const Row& row);
    Row toMap() const;
};
