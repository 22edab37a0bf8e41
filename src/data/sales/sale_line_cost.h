#pragma once

#include <QString>

// What sold lines cost the business, in base units: a product's line at that
// product's current cost, a line that names no product (a repair's part bought
// loose) at the cost it kept, else nothing.
class SaleLineCost {
public:
    // The SQL sum over the `sale_items` columns under `line`, their products joined as `product`.
    static QString sum(const QString& line, const QString& product = QStringLiteral("p"));
};
