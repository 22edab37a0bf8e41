/*
 * Lists what is still missing or inconsistent in a set of fiscal fields typed as text. Each check
 * adds a field and a Spanish phrase, in a fixed order, and no check stops the later ones. The
 * second function returns the same list as phrases only.
 */
#include "fiscal/falta_del_regimen.h"

namespace {

// Blank, non-numeric and overflowing text all become 0, which the checks below treat as missing.
// "00000120" gives 120, but a number with hyphens gives 0.
qint64 wholeOrZero(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

}  // namespace

QList<RegimenGap> regimenGaps(const QString& cai, const QString& siguiente,
                              const QString& fechaLimite, const QString& tasa,
                              const QString& rangoInicial, const QString& rangoFinal,
                              const QString& rtn) {
    QList<RegimenGap> falta;
    const auto add = [&falta](RegimenField field, const QString& text) {
        falta.append({field, text});
    };
    if (rtn.trimmed().isEmpty())
        add(RegimenField::rtn, QStringLiteral("el RTN del negocio"));
    if (cai.trimmed().isEmpty())
        add(RegimenField::cai, QStringLiteral("el CAI"));
    const QString rate = tasa.trimmed();
    // A blank rate is accepted; only one that was filled in must be a number above zero.
    if (!rate.isEmpty()) {
        bool ok = false;
        // A decimal comma is accepted: "15,5" is read as 15.5. "1,234.5" becomes "1.234.5", which
        // is no number and is reported.
        const double value = QString(rate).replace(u',', u'.').toDouble(&ok);
        if (!ok || value <= 0)
            add(RegimenField::taxRate, QStringLiteral("la tasa de ISV (en Datos del negocio)"));
    }
    const qint64 from = wholeOrZero(rangoInicial);
    const qint64 to = wholeOrZero(rangoFinal);
    const qint64 next = wholeOrZero(siguiente);
    if (from < 1)
        add(RegimenField::rangeFrom, QStringLiteral("el rango inicial"));
    if (to < 1)
        add(RegimenField::rangeTo, QStringLiteral("el rango final"));
    // Compared only when both ends are usable, so a missing end is not reported twice. Equal ends
    // pass, as a range of one number.
    if (from > 0 && to > 0 && to < from)
        add(RegimenField::rangeTo, QStringLiteral("un rango final mayor que el inicial"));
    if (next < 1)
        add(RegimenField::nextNumber, QStringLiteral("el correlativo siguiente"));
    else if (from > 0 && to > 0 && (next < from || next > to))
        add(RegimenField::nextNumber,
            QStringLiteral("un correlativo siguiente dentro del rango (%1 a %2)")
                .arg(from)
                .arg(to));
    if (fechaLimite.trimmed().isEmpty())
        add(RegimenField::limitDate, QStringLiteral("la fecha límite de emisión"));
    return falta;
}

QStringList faltaDelRegimen(const QString& cai, const QString& siguiente,
                            const QString& fechaLimite, const QString& tasa,
                            const QString& rangoInicial, const QString& rangoFinal,
                            const QString& rtn) {
    QStringList phrases;
    for (const RegimenGap& gap :
         regimenGaps(cai, siguiente, fechaLimite, tasa, rangoInicial, rangoFinal, rtn))
        phrases << gap.text;
    return phrases;
}
