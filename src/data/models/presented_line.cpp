/*
 * Extends the variant line with its presentation and serial number, on reading and on writing.
 */
#include "data/models/presented_line.h"

void PresentedLine::readPresented(const Row& row, RowFields::Take take) {
    using F = RowFields;
    readVariantLine(row, take);
    unitName = F::text(row, QStringLiteral("unit_name"));
    unitFactor = F::number(row, QStringLiteral("unit_factor"), 1);
    serial = F::text(row, QStringLiteral("serial"));
}

void PresentedLine::addPresentation(Row& row) const {
    row.insert(QStringLiteral("unit_name"), unitName);
    // Keeps a factor that makes no sense as a pack size out of the row: 12 is written as 12, but 0
    // and -3 as 1.
    row.insert(QStringLiteral("unit_factor"), unitFactor > 0 ? unitFactor : 1.0);
    row.insert(QStringLiteral("serial"), serial);
}
