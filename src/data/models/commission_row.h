#pragma once

#include <QString>

// What one commissioned seller sold in a period and earns for it. Amounts
// keep full precision; they are brought to cents where shown or exported.
struct CommissionRow {
    qint64 userId = 0;
    QString name;
    double percent = 0;
    QString base;
    qint64 sales = 0;
    double netSales = 0;  // without ISV, discounts or tips, less the period's refunds without ISV
    double profit = 0;    // net sales less the cost of what went out, plus what came back
    double commission = 0;
};
