#pragma once

#include "data/models/net_sales.h"

#include <QString>

// The dashboard's worded figures, without widgets.
class DashboardTexts {
public:
    // Today against yesterday in percent: 100 when yesterday sold nothing
    // and today did, 0 when neither did.
    static double changePercent(double today, double yesterday);
    // "3 ventas registradas", or "3 ventas · L 1,250.00 devuelto" when
    // returns were taken off the day's figure (short enough for the card).
    static QString todaysSales(const NetSales& today);
    // "1 sin existencia y 2 por debajo del mínimo", or "3 productos por
    // debajo del mínimo" when nothing is out (the item word of the business).
    static QString lowStockSubtitle(int listed, int outOfStock, const QString& itemWord);
    // "Productos: 2 vencido(s) · 3 por vencer", the parts that apply.
    static QString expiryText(qint64 expired, qint64 soon);
};
