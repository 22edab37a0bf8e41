#pragma once

#include "data/models/item_line.h"

// A line as it left the shop: the variant and the presentation it was sold
// in, and the serial number of the unit.
struct SoldLine : ItemLine {
    std::optional<qint64> variantId;
    QString unitName;
    double unitFactor = 1;
    QString serial;

    // The line's columns and the sold ones; a missing factor is 1.
    void readSold(const Row& row, RowFields::Take take);
    // Appends unit_name, unit_factor (a factor not above 0 is written as 1) and serial.
    void addPresentation(Row& row) const;
};
