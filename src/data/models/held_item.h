#pragma once

#include "data/models/sale_item.h"

#include <optional>

// One line of a held order, one row of `held_order_items`. It keeps what the
// cart line was sold as (presentation, serial, promotion and line discount),
// so the order comes back and is charged exactly as it was rung up.
struct HeldItem : DiscountedLine {
    std::optional<qint64> id;
    QString note;                  // for the kitchen
    std::optional<qint64> unitId;  // the presentation, none for a plain line

    static HeldItem fromMap(const Row& row);
    // The line as the sale that charges it carries it.
    SaleItem toSaleItem() const;

    // qty × price − discount, unrounded.
    double amount() const { return qty * price - discount; }
};
