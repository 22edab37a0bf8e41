#pragma once

#include <QString>

// The goods kept at one location ("Sin ubicación" for none).
struct LocationStockRow {
    QString location;
    int items = 0;
    double stock = 0;
    double value = 0;  // at cost
};
