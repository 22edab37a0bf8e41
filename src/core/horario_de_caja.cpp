/*
 * Judges when a till was opened and closed against a daily schedule, and warns as closing time
 * nears. The constructor normalizes both times to "HH:mm", the form the other methods slice by
 * position. An opening is compared with the nearest scheduled occurrence, while a closing is
 * compared with the one that `cierreEsperado` derives from the opening, so shifts may cross
 * midnight.
 */
#include "core/horario_de_caja.h"

#include <QRegularExpression>

#include <cstdlib>

HorarioDeCaja::HorarioDeCaja(const QString& apertura, const QString& cierre, int tolerancia,
                             int avisoAntes)
    : apertura_(normalizar(apertura)),
      cierre_(normalizar(cierre)),
      tolerancia_(tolerancia),
      avisoAntes_(avisoAntes) {}

// Anchored only at the start, so "8:5" becomes "08:05" and "8:30:15" becomes "08:30". "24:00" is
// out of range and gives none.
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

namespace {
constexpr qint64 kDaySeconds = 24 * 60 * 60;
}

// Drops the sign, which `sentido` puts into words: 45 reads "45 minutos" and -125 reads "2 h 05".
QString JuicioDelHorario::enPalabras() const {
    const int m = std::abs(minutos);
    if (m < 60)
        return QString::number(m) + QStringLiteral(" minutos");
    return QStringLiteral("%1 h %2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
}

QString JuicioDelHorario::sentido() const {
    switch (estado) {
        case EstadoDelHorario::tarde:
            return QStringLiteral("después");
        case EstadoDelHorario::temprano:
            return QStringLiteral("antes");
        default:
            return {};
    }
}

// Positive minutes mean late. The tolerance is inclusive: with 10, a difference of 10 is on time
// and 11 is not.
JuicioDelHorario HorarioDeCaja::juzgar(qint64 minutos, const QString& hora) const {
    JuicioDelHorario juicio;
    juicio.minutos = static_cast<int>(minutos);
    juicio.hora = hora;
    if (std::abs(minutos) > tolerancia_)
        juicio.estado = minutos > 0 ? EstadoDelHorario::tarde : EstadoDelHorario::temprano;
    else
        juicio.estado = EstadoDelHorario::aTiempo;
    return juicio;
}

int HorarioDeCaja::enMinutos(const QString& hora) {
    return hora.left(2).toInt() * 60 + hora.mid(3, 2).toInt();
}

QDateTime HorarioDeCaja::conLaHora(const QDateTime& momento, const QString& hora) {
    const int minutos = enMinutos(hora);
    return QDateTime(momento.date(), QTime(minutos / 60, minutos % 60), momento.timeSpec());
}

QDateTime HorarioDeCaja::masCercana(const QDateTime& momento, const QString& hora) {
    const QDateTime mismoDia = conLaHora(momento, hora);
    QDateTime mejor;
    qint64 menorDistancia = 0;
    // The neighbouring days matter around midnight: for a schedule of 00:05, an opening at 23:55
    // matches the next day, 10 minutes away, and not the same day.
    for (const QDateTime& candidata :
         {mismoDia.addSecs(-kDaySeconds), mismoDia, mismoDia.addSecs(kDaySeconds)}) {
        const qint64 distancia = std::abs(candidata.msecsTo(momento) / 1000);
        if (!mejor.isValid() || distancia < menorDistancia) {
            mejor = candidata;
            menorDistancia = distancia;
        }
    }
    return mejor;
}

qint64 HorarioDeCaja::minutosEntre(const QDateTime& desde, const QDateTime& hasta) {
    // Division drops partial minutes toward zero, so 10 min 59 s counts as 10.
    return desde.msecsTo(hasta) / 60000;
}

JuicioDelHorario HorarioDeCaja::comoAbrio(const QDateTime& apertura) const {
    if (!tieneHorario())
        return {};
    return juzgar(minutosEntre(masCercana(apertura, *apertura_), apertura), *apertura_);
}

std::optional<QDateTime> HorarioDeCaja::cierreEsperado(const QDateTime& apertura) const {
    if (!tieneHorario())
        return std::nullopt;
    QDateTime cierre = conLaHora(apertura, *cierre_);
    // A shift from 18:00 to 02:00 closes the next day; equal times also move on a day.
    if (enMinutos(*apertura_) >= enMinutos(*cierre_))
        cierre = cierre.addSecs(kDaySeconds);
    // Keeps the result after the opening: with 08:00 to 17:00, opening at 18:00 expects 17:00
    // tomorrow.
    return cierre > apertura ? cierre : cierre.addSecs(kDaySeconds);
}

JuicioDelHorario HorarioDeCaja::comoCerro(const QDateTime& apertura,
                                          const QDateTime& cierre) const {
    if (!tieneHorario())
        return {};
    return juzgar(minutosEntre(*cierreEsperado(apertura), cierre), *cierre_);
}

std::optional<AvisoDeCierre> HorarioDeCaja::avisoDeCierre(const QDateTime& apertura,
                                                          const QDateTime& ahora) const {
    if (!tieneHorario())
        return std::nullopt;
    const qint64 minutos = minutosEntre(ahora, *cierreEsperado(apertura));
    // Past the closing time the minutes turn negative and the notice is still returned.
    if (minutos > avisoAntes_)
        return std::nullopt;
    return AvisoDeCierre{static_cast<int>(minutos), *cierre_};
}
