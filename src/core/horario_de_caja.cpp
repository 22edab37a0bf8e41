#include "core/horario_de_caja.h"

#include <QRegularExpression>

HorarioDeCaja::HorarioDeCaja(const QString& apertura, const QString& cierre, int tolerancia,
                             int avisoAntes)
    : apertura_(normalizar(apertura)),
      cierre_(normalizar(cierre)),
      tolerancia_(tolerancia),
      avisoAntes_(avisoAntes) {}

std::optional<QString> HorarioDeCaja::normalizar(const QString& typed) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})\\s*:\\s*(\\d{1,2})"));
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}
