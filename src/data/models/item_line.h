#pragma once

#include "data/models/product_line.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

// What every line of a selling document carries (a sale, a return, a quote, a
// layaway, a held order): the product and the unit price, ISV included.
struct ItemLine : ProductLine {
    double price = 0;
    bool exempt = false;

    // Reads the line's own columns; only a stored 1 is exempt.
    void readLine(const Row& row, RowFields::Take take);
    // `leading` (the document's columns and product_id), then code, name, qty
    // and price.
    Row lineColumns(Row leading) const;
    // The stored line: `lineColumns(leading)`, then `figures` (what the
    // document keeps of the line: its total, its tax), then exempt.
    Row storedColumns(Row leading,
                      std::initializer_list<std::pair<QString, QVariant>> figures = {}) const;
};
