#pragma once

#include "db/row.h"

#include <QDateTime>
#include <QString>

// A payment on a document on credit as read back: one row of
// `purchase_payments` or of `sale_payments`.
struct AccountPayment {
    QDateTime date;
    QString method;
    double amount = 0;
    QString note;

    static AccountPayment fromMap(const Row& row);
};
