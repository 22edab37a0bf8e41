#pragma once

#include "data/models/bought_line.h"

// One line of a purchase order, in the product's base unit.
struct PurchaseOrderItem : BoughtLine {
    static PurchaseOrderItem fromMap(const Row& row);
    Row toMap(qint64 orderId) const;
};
