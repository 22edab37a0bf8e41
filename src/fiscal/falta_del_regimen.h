#pragma once

#include <QString>
#include <QStringList>

// What is missing or wrong in the SAR settings as typed in the settings form,
// as Spanish phrases in a fixed order; empty when the set-up is complete.
QStringList faltaDelRegimen(const QString& cai, const QString& siguiente,
                            const QString& fechaLimite, const QString& tasa,
                            const QString& rangoInicial, const QString& rangoFinal,
                            const QString& rtn);
