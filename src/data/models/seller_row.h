#pragma once

#include <QString>

// The sales of one user in a period ("Sin asignar" for those without one).
struct SellerRow {
    QString name;
    int count = 0;
    double netSales = 0;  // as SoldBySeller gives it: what commissions are paid on
};
