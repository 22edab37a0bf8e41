#pragma once

#include "data/models/column_record.h"
#include "data/models/document_header.h"

#include <QString>

#include <optional>

// A written price offer to a customer ("cotización"): it moves no stock and
// no money until it is converted into a cash sale, whose id it then keeps.
struct Quote : DocumentHeader, ColumnRecord<Quote> {
    static inline const QString kOpen = QStringLiteral("open");
    static inline const QString kConverted = QStringLiteral("converted");

    std::optional<qint64> customerId;
    QString customerName;  // as it was printed when the quote was made
    double total = 0;
    QString status = kOpen;
    QString validUntil;  // "yyyy-MM-dd", empty for an offer without expiry
    QString note;
    std::optional<qint64> userId;
    std::optional<qint64> saleId;

    bool isConverted() const { return status == kConverted; }

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<Quote>& columns();
};
