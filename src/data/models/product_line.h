#pragma once

#include "data/models/row_fields.h"
#include "db/row.h"

#include <QString>

#include <optional>

// What every line of a document names: the product as it stood on the
// document (its id, when it has one, code and name) and how many.
struct ProductLine {
    std::optional<qint64> productId;
    QString code;
    QString name;
    double qty = 0;

    // Reads product_id, code, name and qty.
    void readProduct(const Row& row, RowFields::Take take);
    // `leading` (the document's columns and product_id), then code, name and qty.
    Row productColumns(Row leading) const;
};
