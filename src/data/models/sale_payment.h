#pragma once

#include "db/row.h"

#include <QString>

// One payment of a sale: the one taken at the counter or a later one on account.
struct SalePayment {
    static inline const QString kCash = QStringLiteral("Efectivo");

    QString method = kCash;
    double amount = 0;
    QString note;  // masked card digits, a transfer reference, or empty

    static SalePayment fromMap(const Row& row);
};
