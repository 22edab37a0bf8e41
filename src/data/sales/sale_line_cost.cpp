/*
 * Builds an SQL cost sum; the caller's query must supply both aliases.
 */
#include "data/sales/sale_line_cost.h"

QString SaleLineCost::sum(const QString& line, const QString& product) {
    return QStringLiteral(
               "SUM(%1.qty * COALESCE(%1.unit_factor, 1) * COALESCE(%2.cost, %1.cost, 0))")
        .arg(line, product);
}
