#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The field of the SAR settings form a gap is about.
enum class RegimenField { rtn, cai, taxRate, rangeFrom, rangeTo, nextNumber, limitDate };

// One thing missing or wrong in the SAR settings: its Spanish phrase and the
// field where it is mended.
struct RegimenGap {
    RegimenField field;
    QString text;
};

// What is missing or wrong in the SAR settings as typed in the settings form,
// in a fixed order; empty when the set-up is complete.
QList<RegimenGap> regimenGaps(const QString& cai, const QString& siguiente,
                              const QString& fechaLimite, const QString& tasa,
                              const QString& rangoInicial, const QString& rangoFinal,
                              const QString& rtn);

// The phrases of `regimenGaps`, in its order.
QStringList faltaDelRegimen(const QString& cai, const QString& siguiente,
                            const QString& fechaLimite, const QString& tasa,
                            const QString& rangoInicial, const QString& rangoFinal,
                            const QString& rtn);
