#pragma once

#include <QString>

// One best seller of the last 30 days, grouped by the name it was sold under.
struct TopProduct {
    QString image;
    QString name;
    double qty = 0;
    double total = 0;
};
