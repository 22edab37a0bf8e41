#pragma once

#include "data/models/column_row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One row of `serials`: a unit of a product tracked by its serial number or IMEI.
struct Serial : ColumnRow<Serial> {
    static inline const QString kStock = QStringLiteral("stock");
    static inline const QString kSold = QStringLiteral("sold");
    static inline const QString kReturned = QStringLiteral("returned");

    std::optional<qint64> id;
    std::optional<qint64> productId;
    QString serial;
    QString status = kStock;
    QString purchaseRef;
    QString saleRef;
    QString customer;
    QString note;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> soldAt;

    // Its row, column by column: what fromMap reads.
    static const RecordColumns<Serial>& columns();

    bool available() const { return status == kStock || status == kReturned; }
    bool sold() const { return status == kSold; }
    bool returned() const { return status == kReturned; }
};

// One hit of a serial search, with its product's name (empty when it is gone).
struct SerialFound {
    Serial serial;
    QString productName;
};
