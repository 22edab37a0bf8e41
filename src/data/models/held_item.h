#pragma once

#include "data/models/sale_item.h"
#include "db/row.h"

#include <QString>

#include <optional>

// One line of a held order, one row of `held_order_items`. It keeps what the
// cart line was sold as (presentation, serial, promotion and line discount),
// so the order comes back and is charged exactly as it was rung up.
struct HeldItem {
    std::optional<qint64> id;
    std::optional<qint64> productId;
    std::optional<qint64> variantId;
    QString code;
    QString name;
    double qty = 0;
    double price = 0;  // unit price, ISV included
    bool exempt = false;
    QString note;                  // for the kitchen
    std::optional<qint64> unitId;  // the presentation, none for a plain line
    QString unitName;
    double unitFactor = 1;
    QString serial;
    double listPrice = 0;
    double discount = 0;  // off the whole line
    QString promo;

    static HeldItem fromMap(const Row& row);
    // The line as the sale that charges it carries it.
    SaleItem toSaleItem() const;

    // qty × price − discount, unrounded.
    double amount() const { return qty * price - discount; }
};
