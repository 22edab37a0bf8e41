#pragma once

#include "db/row.h"

#include <QString>

#include <optional>

// One line of a sale, also the form in which a seller hands a line to
// `SaleRepository::create`. Prices include ISV; `discount` is taken off the
// whole line.
struct SaleItem {
    std::optional<qint64> productId;
    QString code;
    QString name;
    double qty = 0;
    double price = 0;
    bool exempt = false;
    std::optional<qint64> variantId;
    QString promo;
    double listPrice = 0;
    double discount = 0;
    QString unitName;
    double unitFactor = 1;
    QString serial;
    // What one unit cost the business, kept on a line that names no product
    // (a repair's part bought loose); a product's line takes its product's cost.
    std::optional<double> cost;

    static SaleItem fromMap(const Row& row);
    // The row of `sale_items`; a missing list price is the price, a factor
    // not above 0 is 1.
    Row toMap(qint64 saleId, double lineTax) const;

    // qty × price − discount, to the cent.
    double lineTotal() const;
    // What the promotion and the line discount saved the buyer.
    double saving() const;
    // The unit price actually paid once the line discount is spread.
    double unitPaid() const;
};
