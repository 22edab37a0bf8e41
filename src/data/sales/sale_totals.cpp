#include "data/sales/sale_totals.h"

#include "core/cents.h"
#include "core/included_tax.h"
#include "core/money.h"
#include "core/tip.h"
#include "data/sales/sale_breakdown.h"

SaleTotals SaleTotals::of(const QList<SaleItem>& items, double discount, double taxRate, double tip,
                          bool tipTaxed) {
    // Each line is stored and printed to the cent, so the sale is worked out
    // from those cents: its lines add up to it on every document.
    qint64 gross = 0;
    qint64 exemptGross = 0;
    QList<qint64> lineCents;
    lineCents.reserve(items.size());
    for (const SaleItem& item : items) {
        const qint64 line = Cents::of(item.lineTotal());
        lineCents << line;
        gross += line;
        if (item.exempt)
            exemptGross += line;
    }
    const qint64 amount = gross - Cents::of(discount);
    const double tax = linesTax(Cents::toMoney(gross), Cents::toMoney(exemptGross),
                                Money::roundCents(discount), taxRate);
    // The ISV is split over the taxed lines as their share of it, so the
    // lines' taxes add up to the sale's.
    const qint64 taxedGross = gross - exemptGross;
    SaleTotals totals;
    for (int i = 0; i < items.size(); ++i) {
        const bool taxedLine = !items[i].exempt && tax > 0 && taxedGross > 0;
        totals.lineTaxes << (taxedLine ? tax * static_cast<double>(lineCents[i]) /
                                             static_cast<double>(taxedGross)
                                       : 0.0);
    }
    const TipResult applied =
        Tip::aplicar(tipTaxed, Cents::toMoney(amount), tax, Money::roundCents(tip), taxRate);
    totals.subtotal = applied.subtotal;
    totals.tax = applied.tax;
    totals.total = applied.total;
    totals.tip = applied.tip;
    return totals;
}

double SaleTotals::linesTax(double gross, double exemptGross, double discount, double taxRate) {
    const qint64 lines = Cents::of(gross);
    const qint64 amount = lines - Cents::of(discount);
    const qint64 taxedAmount =
        amount - SaleBreakdown::exemptShareCents(Cents::of(exemptGross), amount, lines);
    return taxedAmount > 0 ? IncludedTax::in(Cents::toMoney(taxedAmount), taxRate) : 0;
}

double SaleTotals::linesTotal(const QList<SaleItem>& items) {
    return of(items, 0, 0, 0, false).total;
}
