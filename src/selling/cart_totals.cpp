/*
 * Computes the cart's totals by turning its lines into sale items and letting SaleTotals do the
 * sums, with the exempt part added up separately.
 */
#include "selling/cart_totals.h"

#include "core/money.h"
#include "data/sales/sale_totals.h"

CartTotals CartTotals::of(const QList<CartLine>& lines, double taxRate) {
    QList<SaleItem> items;
    items.reserve(lines.size());
    double exempt = 0;
    for (const CartLine& line : lines) {
        items.append(line.toSaleItem());
        if (line.product.exempt)
            exempt += line.total();
    }
    const SaleTotals sale = SaleTotals::of(items, 0, taxRate, 0, false);
    CartTotals totals;
    totals.total = sale.total;
    totals.isv = sale.tax;
    totals.subtotal = sale.subtotal;
    totals.exempt = Money::roundCents(exempt);
    // Taken as the remainder, so exempt and taxed add up to the total: 115 with 15 exempt leaves
    // 100.
    totals.taxed = totals.total - totals.exempt;
    return totals;
}
