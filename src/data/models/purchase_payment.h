#pragma once

#include "db/row.h"

#include <QDateTime>
#include <QString>

// A payment to a supplier, to be written to `purchase_payments`. The open
// register counts the cash ones as money taken from its drawer.
struct PurchasePayment {
    static inline const QString kCash = QStringLiteral("Efectivo");

    QString method = kCash;
    double amount = 0;
    QString note;

    Row toMap(qint64 purchaseId, const QDateTime& moment) const;
};
