#pragma once

#include "data/models/discounted_line.h"

#include <optional>

// One line of a sale, also the form in which a seller hands a line to
// `SaleRepository::create`. Prices include ISV; `discount` is taken off the
// whole line.
struct SaleItem : DiscountedLine {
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
