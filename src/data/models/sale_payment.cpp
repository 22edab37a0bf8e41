/*
 * Reads a payment leniently, after checking columns whose values it does not keep.
 */
#include "data/models/sale_payment.h"

#include "data/models/row_fields.h"

SalePayment SalePayment::fromMap(const Row& row) {
    using F = RowFields;
    F::expectNumberOrNull(row, QStringLiteral("id"));
    F::expectNumberOrNull(row, QStringLiteral("sale_id"));
    // An absent date passes, but one that is there must parse; the call is made for its exception
    // and the result dropped.
    if (F::present(row, QStringLiteral("date")))
        F::requiredMoment(row, QStringLiteral("date"));
    SalePayment p;
    p.method = F::text(row, QStringLiteral("method"), QStringLiteral("Efectivo"));
    p.amount = F::number(row, QStringLiteral("amount"));
    p.note = F::text(row, QStringLiteral("note"));
    return p;
}
