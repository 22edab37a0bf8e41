#include "data/reports/isv_rate_notice.h"

#include "core/money.h"
#include "data/models/isv_declaration.h"

bool IsvRateNotice::applies(double ratePercent, double sold) {
    return !(ratePercent > 0) && Money::roundCents(sold) > 0;
}

bool IsvRateNotice::applies(const IsvDeclaration& declaration) {
    return applies(declaration.rate, declaration.salesTaxed + declaration.salesExempt);
}

QString IsvRateNotice::sentence() {
    return QStringLiteral(
        "El ISV está en 0 %, así que estas ventas no declaran impuesto: si tu "
        "negocio cobra ISV, poné la tasa en Config → Datos del negocio.");
}

QString IsvRateNotice::settingsModule() {
    return QStringLiteral("Config");
}
