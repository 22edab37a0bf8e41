#pragma once

#include "data/models/product_variant.h"

#include <QList>
#include <QString>

#include <variant>

// How an imported cell reads as a yes or no, or as a product's variants.
class ImportCell {
public:
    // "si", "sí", "1", "x", "true" or "yes" in any letter case.
    static bool yes(const QString& cell);
    // "S=4, M=7": pieces split at ",", ";" and "|", each a name and an
    // optional "=stock", unpriced. Pieces without a name are skipped; a
    // stock that is no count of units refuses the cell with its reason.
    static std::variant<QList<ProductVariant>, QString> variants(const QString& cell);
};
