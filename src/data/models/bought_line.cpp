/*
 * Values a bought line and converts it from and to its row, working the total out anew from
 * quantity and cost.
 */
#include "data/models/bought_line.h"

#include "core/money.h"

#include <utility>

double BoughtLine::value() const {
    return Money::roundCents(qty * cost);
}

void BoughtLine::readBought(const Row& row) {
    readProduct(row, RowFields::Take::lenient);
    cost = RowFields::number(row, QStringLiteral("cost"));
}

Row BoughtLine::boughtColumns(Row leading) const {
    // Must come before the move below, which hands leading over to productColumns.
    leading.insert(QStringLiteral("product_id"), RowFields::idValue(productId));
    Row row = productColumns(std::move(leading));
    row.insert(QStringLiteral("cost"), cost);
    row.insert(QStringLiteral("total"), value());
    return row;
}
