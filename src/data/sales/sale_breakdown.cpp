#include "data/sales/sale_breakdown.h"

#include "core/cents.h"
#include "core/money.h"
#include "data/sales/sale_totals.h"

#include <algorithm>
#include <cmath>

qint64 SaleBreakdown::exemptShareCents(qint64 exemptGross, qint64 amount, qint64 gross) {
    if (gross <= 0 || exemptGross <= 0 || amount <= 0)
        return 0;
    if (exemptGross >= gross)
        return amount;
    // exemptGross × amount ÷ gross, half up, in whole numbers: no binary tie
    // decides a cent, and SQLite's integers give the very same figure.
    return (2 * exemptGross * amount + gross) / (2 * gross);
}

bool SaleBreakdown::tipTaxed(const Sale& sale) {
    if (sale.tip <= 0)
        return false;
    const double withTip = std::abs(sale.total - sale.tax - sale.subtotal);
    const double withoutTip = std::abs(sale.total - sale.tip - sale.tax - sale.subtotal);
    return withTip < withoutTip;
}

SaleBreakdown SaleBreakdown::of(const Sale& sale, const QList<SaleItem>& items) {
    qint64 gross = 0;
    qint64 exemptGross = 0;
    for (const SaleItem& item : items) {
        const qint64 line = Cents::of(item.lineTotal());
        gross += line;
        if (item.exempt)
            exemptGross += line;
    }
    const qint64 total = Cents::of(sale.total);
    const qint64 tip = Cents::of(std::max(0.0, sale.tip));
    const qint64 untaxedTip = tipTaxed(sale) ? 0 : tip;
    const qint64 isv = Cents::of(sale.tax);
    const qint64 exempt = exemptShareCents(exemptGross, total - tip, gross);
    SaleBreakdown figures;
    figures.exempt = Cents::toMoney(exempt);
    figures.isv = Cents::toMoney(isv);
    figures.tip = Cents::toMoney(tip);
    figures.untaxedTip = Cents::toMoney(untaxedTip);
    figures.taxed = Cents::toMoney(std::max<qint64>(0, total - untaxedTip - exempt - isv));
    figures.discount = Money::roundCents(sale.discount);
    figures.total = Cents::toMoney(total);
    return figures;
}

SaleBreakdown SaleBreakdown::ofLines(const QList<SaleItem>& items, double taxRate) {
    const SaleTotals totals = SaleTotals::of(items, 0, taxRate, 0, false);
    Sale sale;
    sale.subtotal = totals.subtotal;
    sale.tax = totals.tax;
    sale.total = totals.total;
    return of(sale, items);
}

namespace {

// Whole cents of a stored amount: every stored line and figure is already to
// the cent, so rounding ×100 only drops the binary fraction.
QString centsOf(const QString& column) {
    return QStringLiteral("CAST(ROUND(%1 * 100) AS INTEGER)").arg(column);
}

QString tipCents(const QString& alias) {
    return centsOf(QStringLiteral("MAX(0, %1.tip)").arg(alias));
}

}  // namespace

QString SaleBreakdown::sqlTipTaxed(const QString& alias) {
    return QStringLiteral("(%1.tip > 0 AND ABS(%1.total - %1.tax - %1.subtotal) < "
                          "ABS(%1.total - %1.tip - %1.tax - %1.subtotal))")
        .arg(alias);
}

namespace {

QString untaxedTipCents(const QString& alias) {
    return QStringLiteral("(CASE WHEN %1 THEN 0 ELSE %2 END)")
        .arg(SaleBreakdown::sqlTipTaxed(alias), tipCents(alias));
}

}  // namespace

QString SaleBreakdown::sqlTaxableTotal(const QString& alias) {
    return QStringLiteral("((%1 - %2) / 100.0)")
        .arg(centsOf(alias + QStringLiteral(".total")), untaxedTipCents(alias));
}

QString SaleBreakdown::sqlExempt(const QString& alias) {
    const QString amount = QStringLiteral("(%1 - %2)").arg(
        centsOf(alias + QStringLiteral(".total")), tipCents(alias));
    // exemptShareCents over the sale's lines: g is their gross, e the exempt
    // lines' part of it. Each line is stored to the cent, so its sum is whole
    // cents once the binary fraction is dropped, and the division is too.
    const QString g = centsOf(QStringLiteral("TOTAL(x.total)"));
    const QString e = centsOf(QStringLiteral("TOTAL(CASE WHEN x.exempt = 1 THEN x.total END)"));
    return QStringLiteral("(COALESCE((SELECT CASE WHEN %1 <= 0 OR %2 <= 0 OR %3 <= 0 THEN 0 "
                          "WHEN %2 >= %1 THEN %3 ELSE (2 * %2 * %3 + %1) / (2 * %1) END "
                          "FROM sale_items x WHERE x.sale_id = %4.id), 0) / 100.0)")
        .arg(g, e, amount, alias);
}
