#pragma once

#include "data/import/text_row.h"

#include <QString>

#include <array>
#include <optional>

// Which column of a file holds each field of a product, found by the header
// row's names: for each field the leftmost column whose name, trimmed,
// lower-cased and with blanks as "_", is one of the field's names. Accents
// are kept, so "Código" names nothing.
class ImportColumns {
public:
    enum Field {
        name,
        code,
        category,
        unit,
        cost,
        price,
        stock,
        brand,
        location,
        quickCode,
        minStock,
        exempt,
        price2,
        price3,
        price4,
        qty2,
        qty3,
        qty4,
        variants,
        fieldCount
    };

    explicit ImportColumns(const TextRow& header);

    bool has(Field field) const { return columns_[field].has_value(); }
    // The field's cell in `row`, trimmed; "" without its column.
    QString cell(const TextRow& row, Field field) const;
    // Whether the file stored the field's cell as a number (see TextRow::Cell).
    bool isExactNumber(const TextRow& row, Field field) const;

    static QString normalised(const QString& header);

private:
    std::array<std::optional<int>, fieldCount> columns_;
};
