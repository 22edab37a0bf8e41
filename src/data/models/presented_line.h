#pragma once

#include "data/models/variant_line.h"

// A line in the form its goods left the shop: the variant, the presentation
// (a unit of `unitFactor` base units) and the serial number of the unit.
struct PresentedLine : VariantLine {
    QString unitName;
    double unitFactor = 1;
    QString serial;

    // The variant line's columns and these; a missing factor is 1.
    void readPresented(const Row& row, RowFields::Take take);
    // Appends unit_name, unit_factor (a factor not above 0 is written as 1) and serial.
    void addPresentation(Row& row) const;
};
