#pragma once

#include "db/row.h"

#include <QString>

#include <optional>

// One returned line: the quantity in the presentation that was sold and the
// unit price refunded (what the buyer actually paid per unit).
struct ReturnItem {
    std::optional<qint64> productId;
    QString code;
    QString name;
    double qty = 0;
    double price = 0;
    bool exempt = false;
    std::optional<qint64> variantId;
    QString unitName;
    double unitFactor = 1;
    QString serial;

    // qty × price, to the cent.
    double lineTotal() const;
    Row toMap(qint64 returnId, qint64 saleId) const;
};
