#include "data/models/item_line.h"

#include <utility>

void ItemLine::readLine(const Row& row, RowFields::Take take) {
    readProduct(row, take);
    price = RowFields::number(row, QStringLiteral("price"), take);
    exempt = RowFields::flag(row, QStringLiteral("exempt"));
}

Row ItemLine::lineColumns(Row leading) const {
    Row row = productColumns(std::move(leading));
    row.insert(QStringLiteral("price"), price);
    return row;
}
