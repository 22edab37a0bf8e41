#include "fiscal/falta_del_regimen.h"

namespace {

qint64 wholeOrZero(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

}  // namespace

QStringList faltaDelRegimen(const QString& cai, const QString& siguiente,
                            const QString& fechaLimite, const QString& tasa,
                            const QString& rangoInicial, const QString& rangoFinal,
                            const QString& rtn) {
    QStringList falta;
    if (rtn.trimmed().isEmpty())
        falta << QStringLiteral("el RTN del negocio");
    if (cai.trimmed().isEmpty())
        falta << QStringLiteral("el CAI");
    const QString rate = tasa.trimmed();
    if (!rate.isEmpty()) {
        bool ok = false;
        const double value = QString(rate).replace(u',', u'.').toDouble(&ok);
        if (!ok || value <= 0)
            falta << QStringLiteral("la tasa de ISV (en Datos del negocio)");
    }
    const qint64 from = wholeOrZero(rangoInicial);
    const qint64 to = wholeOrZero(rangoFinal);
    const qint64 next = wholeOrZero(siguiente);
    if (from < 1)
        falta << QStringLiteral("el rango inicial");
    if (to < 1)
        falta << QStringLiteral("el rango final");
    if (from > 0 && to > 0 && to < from)
        falta << QStringLiteral("un rango final mayor que el inicial");
    if (next < 1)
        falta << QStringLiteral("el correlativo siguiente");
    else if (from > 0 && to > 0 && (next < from || next > to))
        falta << QStringLiteral("un correlativo siguiente dentro del rango (%1 a %2)")
                     .arg(from)
                     .arg(to);
    if (fechaLimite.trimmed().isEmpty())
        falta << QStringLiteral("la fecha límite de emisión");
    return falta;
}
