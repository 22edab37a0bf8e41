#pragma once

#include "data/models/product_line.h"

// What every line of a buying document carries (a purchase, a purchase
// order): the product and what one unit of it costs.
struct BoughtLine : ProductLine {
    double cost = 0;

    // What the line is worth at its cost, to the cent: what is owed for it.
    double value() const;

    // Reads the line's own columns; the stored line total is never read back.
    void readBought(const Row& row);
    // `leading` (the document's id), then product_id, code, name, qty, cost and
    // the line's value as its total.
    Row boughtColumns(Row leading) const;
};
