#include "data/models/cash_register.h"

#include "data/models/row_fields.h"

CashRegister CashRegister::fromMap(const Row& row) {
    using F = RowFields;
    CashRegister r;
    r.id = F::optionalId(row, QStringLiteral("id"));
    r.userId = F::optionalId(row, QStringLiteral("user_id"));
    r.userName = F::text(row, QStringLiteral("user_name"));
    r.openedAt = F::requiredMoment(row, QStringLiteral("opened_at"));
    r.openingCash = F::requiredNumber(row, QStringLiteral("opening_cash"));
    r.closedAt = F::optionalMoment(row, QStringLiteral("closed_at"));
    r.countedCash = F::optionalNumber(row, QStringLiteral("counted_cash"));
    r.expectedCash = F::optionalNumber(row, QStringLiteral("expected_cash"));
    r.difference = F::optionalNumber(row, QStringLiteral("difference"));
    r.note = F::text(row, QStringLiteral("note"));
    r.status = F::text(row, QStringLiteral("status"), kOpen);
    r.horaEsperadaApertura = F::text(row, QStringLiteral("hora_esperada_apertura"));
    r.horaEsperadaCierre = F::text(row, QStringLiteral("hora_esperada_cierre"));
    r.motivoApertura = F::text(row, QStringLiteral("motivo_apertura"));
    r.motivoCierre = F::text(row, QStringLiteral("motivo_cierre"));
    r.vecesPospuesto = static_cast<int>(F::integer(row, QStringLiteral("veces_pospuesto")));
    return r;
}
