/*
 * Words the returned amount and the sales before returns; both texts are empty unless the returned
 * amount is above zero.
 */
#include "ui/shared/text/net_sales_text.h"

#include "core/money.h"

QString NetSalesText::returnedSuffix(const NetSales& sales) {
    if (!(sales.returned > 0))
        return {};
    return QStringLiteral(" · ") + Money::format(sales.returned) + QStringLiteral(" devuelto");
}

QString NetSalesText::beforeReturns(const NetSales& sales) {
    if (!(sales.returned > 0))
        return {};
    return Money::format(sales.sold) + QStringLiteral(" antes de devoluciones");
}
