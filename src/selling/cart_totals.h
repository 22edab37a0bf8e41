#pragma once

#include "selling/cart_line.h"

#include <QList>

// The cart's amounts as the sale will be saved with them: the same rule as
// `SaleTotals::of` over the lines, without discount or tip, so what the
// counter shows and what is stored agree to the cent. Prices include the ISV.
struct CartTotals {
    double exempt = 0;    // the lines of exempt products
    double taxed = 0;     // the other lines, ISV included
    double isv = 0;       // the tax inside `taxed`; 0 at a rate of 0
    double subtotal = 0;  // `total` without its ISV
    double total = 0;

    static CartTotals of(const QList<CartLine>& lines, double taxRate);
};
