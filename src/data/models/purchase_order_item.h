#pragma once

#include "db/row.h"

#include <QString>

#include <optional>

// One line of a purchase order, in the product's base unit.
struct PurchaseOrderItem {
    std::optional<qint64> productId;
    QString code;
    QString name;
    double qty = 0;
    double cost = 0;

    // What the line comes to, to the cent.
    double value() const;

    // The stored line total is never read back.
    static PurchaseOrderItem fromMap(const Row& row);
    Row toMap(qint64 orderId) const;
};
