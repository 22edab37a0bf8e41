#pragma once

#include "data/models/product_variant.h"

#include <QList>
#include <QString>

// How an imported cell reads as a number, a yes or no, or a product's variants.
class ImportCell {
public:
    // "L", "$", commas (thousands separators) and blanks dropped, then a
    // plain decimal; anything else, "nan" and "inf" among it, reads 0.
    static double number(const QString& cell);
    // "si", "sí", "1", "x", "true" or "yes" in any letter case.
    static bool yes(const QString& cell);
    // "S=4, M=7": pieces split at ",", ";" and "|", each a name and an
    // optional "=stock", all at `price`. Pieces without a name are skipped.
    static QList<ProductVariant> variants(const QString& cell, double price);
};
