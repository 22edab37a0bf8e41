/*
 * Builds one cashier's shortage and surplus figures from a row whose counts and sums come already
 * worked out.
 */
#include "data/models/cashier_diff.h"

#include "data/models/row_fields.h"

CashierDiff CashierDiff::fromMap(const Row& row) {
    using F = RowFields;
    CashierDiff d;
    d.cashier = F::text(row, QStringLiteral("cajero"), kNoCashier);
    d.closes = static_cast<int>(F::integer(row, QStringLiteral("cierres")));
    d.shortCloses = static_cast<int>(F::integer(row, QStringLiteral("con_faltante")));
    d.surplusCloses = static_cast<int>(F::integer(row, QStringLiteral("con_sobrante")));
    d.shortage = F::number(row, QStringLiteral("faltante"));
    d.surplus = F::number(row, QStringLiteral("sobrante"));
    // Taken from its own column, not derived from the surplus and shortage read above.
    d.net = F::number(row, QStringLiteral("neto"));
    return d;
}
