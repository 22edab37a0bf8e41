#include "data/models/cashier_diff.h"

#include "data/models/row_fields.h"

CashierDiff CashierDiff::fromMap(const Row& row) {
    using F = RowFields;
    CashierDiff d;
    d.cajero = F::text(row, QStringLiteral("cajero"), kSinCajero);
    d.cierres = static_cast<int>(F::integer(row, QStringLiteral("cierres")));
    d.conFaltante = static_cast<int>(F::integer(row, QStringLiteral("con_faltante")));
    d.conSobrante = static_cast<int>(F::integer(row, QStringLiteral("con_sobrante")));
    d.faltante = F::number(row, QStringLiteral("faltante"));
    d.sobrante = F::number(row, QStringLiteral("sobrante"));
    d.neto = F::number(row, QStringLiteral("neto"));
    return d;
}
