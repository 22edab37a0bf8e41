#pragma once

#include "data/models/sale_item.h"

#include <QList>

// The amounts of a sale before it is written, from its lines to the cent: the
// sale discount spread over the lines in proportion, the ISV of the taxed part
// rounded once (each taxed line keeps its share of it) and the tip.
struct SaleTotals {
    QList<double> lineTaxes;  // one per line, adding up to the ISV of the lines
    double subtotal = 0;
    double tax = 0;
    double total = 0;
    double tip = 0;

    static SaleTotals of(const QList<SaleItem>& items, double discount, double taxRate, double tip,
                         bool tipTaxed);
    // The ISV of lines coming to `gross` (`exemptGross` of it exempt) once
    // `discount` is taken off them, tip aside: the exempt share is taken out
    // first and the rest's ISV rounded once, to the cent.
    static double linesTax(double gross, double exemptGross, double discount, double taxRate);
    // What a sale of the lines alone comes to, without discount or tip: the
    // total that a quote or a layaway of them keeps, so its sale pays it exactly.
    static double linesTotal(const QList<SaleItem>& items);
};
