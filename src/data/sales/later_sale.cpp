/*
 * Checks the lines before summing, so the total and its size test only see accepted lines.
 */
#include "data/sales/later_sale.h"

#include "core/typed_number.h"
#include "data/sales/sale_input.h"
#include "data/sales/sale_totals.h"

double LaterSale::checkedTotal(const QList<SaleItem>& items) {
    SaleInput::check(items, {});
    const double total = SaleTotals::linesTotal(items);
    requireAmountFits(total);
    return total;
}
