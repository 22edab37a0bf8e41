#pragma once

#include "data/models/column_record.h"
#include "db/row.h"

#include <QString>

// One row of `product_units`: a presentation, a pack of `factor` base units
// with its own barcode, price and cost.
struct ProductUnit : ColumnRecord<ProductUnit> {
    qint64 id = 0;
    qint64 productId = 0;
    QString name;
    QString code;
    double factor = 1;
    double price = 0;  // 0: priced at factor times the unit price
    double cost = 0;
    qint64 position = 0;

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<ProductUnit>& columns();
    // Name and code trimmed; never the id.
    Row toMap() const;

    bool operator==(const ProductUnit& other) const = default;
};
