/*
 * Compares the ISV rate typed in the draft with its SAR switch and words the warning for either
 * mismatch; both checks read the rate through typedRate(), so they split at 0 in the same way.
 */
#include "ui/config/isv_warnings.h"

#include "core/text_format.h"

#include <QLocale>

// The comma is turned into a point before parsing, so "12,5" gives 12.5.
double IsvWarnings::typedRate(const SettingsDraft& draft) {
    return finiteNumberOr(QString(draft.taxRate).replace(u',', u'.'), 0);
}

// A negative rate counts as no ISV here, just like 0.
bool IsvWarnings::facturaSinIsv(const SettingsDraft& draft) {
    return draft.sarEnabled && typedRate(draft) <= 0;
}

bool IsvWarnings::isvSinSar(const SettingsDraft& draft) {
    return !draft.sarEnabled && typedRate(draft) > 0;
}

QString IsvWarnings::avisoSinIsv() {
    return QStringLiteral(
        "Tenés la facturación SAR activa y el ISV en 0: las facturas saldrían sin desglose de "
        "impuesto, y el SAR las toma por mal emitidas. Si tenés CAI es porque declarás ISV: poné "
        "la tasa (15 en casi todo) antes de seguir. Si tu negocio no declara ISV, lo que "
        "corresponde es apagar la facturación SAR.");
}

// The shortest format prints only the digits the number needs: 15 appears as "15" and 12.5 as
// "12.5", without padding zeros.
QString IsvWarnings::avisoIsvSinSar(const SettingsDraft& draft) {
    const QString rate = QString::number(typedRate(draft), 'g', QLocale::FloatingPointShortest);
    return QStringLiteral("Estás cobrando ISV (") + rate +
           QStringLiteral(
               "%) pero la facturación SAR está apagada: el POS desglosa el impuesto hacia "
               "adentro del precio en cada venta, pero no emitís factura legal con CAI. Si tu "
               "negocio declara ISV, prendé la facturación SAR y cargá el CAI. Si no declara, "
               "poné la tasa en 0.");
}
