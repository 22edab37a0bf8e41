#pragma once

#include <QString>

// A shelf label for one product.
struct LabelData {
    QString name;
    // The product code, printed as bars and under them.
    QString barcode;
    // 0 or less prints no price line.
    double price = 0;
    QString currencySymbol;
};
