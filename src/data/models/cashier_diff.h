#pragma once

#include "db/row.h"

#include <QString>

// One cashier's shortages and surpluses over every closed register.
struct CashierDiff {
    static inline const QString kNoCashier = QStringLiteral("Sin cajero");

    QString cashier = kNoCashier;
    int closes = 0;
    int shortCloses = 0;
    int surplusCloses = 0;
    double shortage = 0;
    double surplus = 0;
    double net = 0;

    static CashierDiff fromMap(const Row& row);
};
