#pragma once

#include "db/row.h"

#include <QString>

// One cashier's shortages and surpluses over every closed register.
struct CashierDiff {
    static inline const QString kSinCajero = QStringLiteral("Sin cajero");

    QString cajero = kSinCajero;
    int cierres = 0;
    int conFaltante = 0;
    int conSobrante = 0;
    double faltante = 0;
    double sobrante = 0;
    double neto = 0;

    static CashierDiff fromMap(const Row& row);
};
