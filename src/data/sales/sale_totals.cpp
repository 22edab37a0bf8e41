#include "data/sales/sale_totals.h"

#include "core/money.h"
#include "core/tip.h"

SaleTotals SaleTotals::of(const QList<SaleItem>& items, double discount, double taxRate, double tip,
                          bool tipTaxed) {
    double gross = 0;
    for (const SaleItem& item : items)
        gross += item.qty * item.price - item.discount;
    const double factor = gross > 0 ? (gross - discount) / gross : 1;
    SaleTotals totals;
    double tax = 0;
    for (const SaleItem& item : items) {
        const double lineTax =
            item.exempt || taxRate <= 0
                ? 0
                : (item.qty * item.price - item.discount) * factor * taxRate / (100 + taxRate);
        totals.lineTaxes << lineTax;
        tax += lineTax;
    }
    const TipResult applied =
        Tip::aplicar(tipTaxed, gross - discount, tax, Money::roundCents(tip), taxRate);
    totals.subtotal = applied.subtotal;
    totals.tax = applied.tax;
    totals.total = applied.total;
    totals.tip = applied.tip;
    return totals;
}

double SaleTotals::linesTotal(const QList<SaleItem>& items) {
    return of(items, 0, 0, 0, false).total;
}
