#pragma once

#include "data/models/column_record.h"
#include "data/models/document_header.h"

#include <QString>

#include <optional>

// A list of goods asked of a supplier ("pedido"): it moves no stock, cost or
// money until it is received as a purchase.
struct PurchaseOrder : DocumentHeader, ColumnRecord<PurchaseOrder> {
    static inline const QString kOpen = QStringLiteral("open");
    static inline const QString kReceived = QStringLiteral("received");

    std::optional<qint64> supplierId;
    QString supplierName;
    double total = 0;
    QString status = kOpen;
    QString expectedDate;  // "yyyy-MM-dd", empty for none
    QString note;
    std::optional<qint64> userId;
    std::optional<qint64> purchaseId;

    bool isReceived() const { return status == kReceived; }

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<PurchaseOrder>& columns();
};
