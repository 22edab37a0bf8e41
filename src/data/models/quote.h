#pragma once

#include "data/models/column_record.h"
#include "data/models/document_header.h"
#include "data/models/named_customer.h"

#include <QString>

#include <optional>

// A written price offer to a customer ("cotización"): it moves no stock and
// no money until it is converted into a cash sale, whose id it then keeps.
struct Quote : DocumentHeader, NamedCustomer, ColumnRecord<Quote> {
    static inline const QString kOpen = QStringLiteral("open");
    static inline const QString kConverted = QStringLiteral("converted");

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
