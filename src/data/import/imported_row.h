#pragma once

#include "data/import/import_columns.h"
#include "data/models/product_variant.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// One product row of a file that passed the product form's rules: a name and
// code it can save and every number read.
struct ImportedRow {
    int number = 0;  // the file's row, the header being row 1
    QString name;
    QString code;
    // The figure of each number field; none for an empty cell or no column.
    std::array<std::optional<double>, ImportColumns::fieldCount> numbers;
    // Priced when the product is written.
    QList<ProductVariant> variants;
};
