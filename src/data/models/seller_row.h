#pragma once

#include <QString>

// The sales of one user in a period ("Sin asignar" for those without one).
struct SellerRow {
    QString name;
    int count = 0;
    double total = 0;  // without tips
};
