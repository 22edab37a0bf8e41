#pragma once

#include "data/models/column_record.h"
#include "data/models/document_header.h"

#include <QString>

#include <optional>

// Goods a customer reserves and pays in instalments ("apartado"). They leave
// the stock when reserved; the layaway leaves "open" once, delivered as a sale
// or cancelled with the goods put back.
struct Layaway : DocumentHeader, ColumnRecord<Layaway> {
    static inline const QString kOpen = QStringLiteral("open");
    static inline const QString kCompleted = QStringLiteral("completed");
    static inline const QString kCancelled = QStringLiteral("cancelled");

    std::optional<qint64> customerId;
    std::optional<qint64> userId;  // who made it
    double total = 0;
    double paid = 0;  // the sum of its payments
    QString status = kOpen;
    std::optional<qint64> saleId;  // the sale made at delivery
    QString note;
    QString closedAt;  // local ISO-8601 of the delivery or cancellation; empty while open

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<Layaway>& columns();

    // What is still owed, within 0 and the total.
    double balance() const;
    // The share paid, within 0 and 1; 0 for a total not above 0.
    double progress() const;
    bool isOpen() const { return status == kOpen; }
    // Open and paid to within the tolerance of a balance that counts as paid.
    bool readyToDeliver() const;
};
