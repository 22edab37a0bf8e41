#pragma once

#include "data/models/item_line.h"

// A line in the form its goods left the shop: the variant, the presentation
// (a unit of `unitFactor` base units) and the serial number of the unit.
struct PresentedLine : ItemLine {
    std::optional<qint64> variantId;
    QString unitName;
    double unitFactor = 1;
    QString serial;

    // The line's columns and these; a missing factor is 1.
    void readPresented(const Row& row, RowFields::Take take);
    // Appends unit_name, unit_factor (a factor not above 0 is written as 1) and serial.
    void addPresentation(Row& row) const;
};
