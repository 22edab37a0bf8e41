/*
 * Reads and writes the columns that lines of selling documents share, layered on the product
 * columns. Each writer takes the row its caller began and returns it extended.
 */
#include "data/models/item_line.h"

#include <utility>

void ItemLine::readLine(const Row& row, RowFields::Take take) {
    readProduct(row, take);
    price = RowFields::number(row, QStringLiteral("price"), take);
    // The flag is read without `take`, so the strictness asked for the price does not apply to it.
    exempt = RowFields::flag(row, QStringLiteral("exempt"));
}

Row ItemLine::lineColumns(Row leading) const {
    Row row = productColumns(std::move(leading));
    row.insert(QStringLiteral("price"), price);
    return row;
}

Row ItemLine::storedColumns(Row leading,
                            std::initializer_list<std::pair<QString, QVariant>> figures) const {
    Row row = lineColumns(std::move(leading));
    for (const auto& [column, value] : figures)
        row.insert(column, value);
    row.insert(QStringLiteral("exempt"), RowFields::flagValue(exempt));
    return row;
}
