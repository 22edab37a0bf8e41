#pragma once

#include "db/row.h"

#include <QString>

// One payment of a sale: the one taken at the counter or a later one on account.
struct SalePayment {
    QString method = QStringLiteral("Efectivo");
    double amount = 0;
    QString note;  // masked card digits, a transfer reference, or empty

    static SalePayment fromMap(const Row& row);
};
