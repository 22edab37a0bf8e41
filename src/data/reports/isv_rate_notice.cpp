/*
 * Decides whether sales are being made at an ISV rate of zero, from a declaration or from the
 * month so far, and gives the sentence that says so.
 */
#include "data/reports/isv_rate_notice.h"

#include "core/money.h"
#include "data/models/isv_declaration.h"
#include "data/reports/report_repository.h"
#include "data/settings/business_repository.h"

bool IsvRateNotice::applies(double ratePercent, double sold) {
    // The negated comparison also takes in a negative rate. Sales of 0.004 round to zero and raise
    // no notice.
    return !(ratePercent > 0) && Money::roundCents(sold) > 0;
}

bool IsvRateNotice::applies(const IsvDeclaration& declaration) {
    return applies(declaration.rate, declaration.salesTaxed + declaration.salesExempt);
}

bool IsvRateNotice::appliesToMonth(const QDate& today, AppExec* exec) {
    // todayFigures sets no end date, so starting it on the first gives the month so far.
    const QDate monthStart(today.year(), today.month(), 1);
    return applies(BusinessRepository(exec).get().taxRate,
                   ReportRepository(exec).todayFigures(monthStart).sold);
}

QString IsvRateNotice::sentence() {
    return QStringLiteral(
        "El ISV está en 0 %, así que estas ventas no declaran impuesto: si tu "
        "negocio cobra ISV, poné la tasa en Config → Datos del negocio.");
}

QString IsvRateNotice::settingsModule() {
    return QStringLiteral("Config");
}
