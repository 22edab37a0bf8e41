#pragma once

#include "data/models/presented_line.h"

// One returned line: the quantity in the presentation that was sold and the
// unit price refunded (what the buyer actually paid per unit).
struct ReturnItem : PresentedLine {
    // qty × price, to the cent.
    double lineTotal() const;
    Row toMap(qint64 returnId, qint64 saleId) const;
};
