#pragma once

#include "data/models/sale_item.h"
#include "data/sales/sale_options.h"

#include <QList>

// What a seller hands to `SaleRepository::create`, checked before anything is
// read or written: a line that sells nothing, more than LineQuantity::kMax or
// at a price below zero, an amount that is no number, a discount above the sale.
class SaleInput {
public:
    // Throws UserError with the sentence to show.
    static void check(const QList<SaleItem>& items, const SaleOptions& options);
};
