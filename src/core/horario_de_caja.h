#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

enum class EstadoDelHorario { sinHorario, aTiempo, temprano, tarde };

// How a moment stands against an expected time: signed whole minutes from the
// expected time to the moment (negative when earlier) and that time.
struct JuicioDelHorario {
    EstadoDelHorario estado = EstadoDelHorario::sinHorario;
    int minutos = 0;
    std::optional<QString> hora;

    // "5 minutos", "1 h 05": the size of the difference, without its sign.
    QString enPalabras() const;
    // "después" when late, "antes" when early, empty otherwise.
    QString sentido() const;
};

// The closing warning: whole minutes left (negative once passed) and the expected closing time.
struct AvisoDeCierre {
    int minutos = 0;
    QString hora;
};

// The cash desk's schedule: expected opening and closing times ("HH:mm"), a
// tolerance and how early the closing warning starts, both in minutes.
class HorarioDeCaja {
public:
    static constexpr int kDefaultTolerancia = 15;
    static constexpr int kDefaultAvisoAntes = 30;

    HorarioDeCaja(const QString& apertura, const QString& cierre,
                  int tolerancia = kDefaultTolerancia, int avisoAntes = kDefaultAvisoAntes);

    const std::optional<QString>& horaEsperadaApertura() const { return apertura_; }
    const std::optional<QString>& horaEsperadaCierre() const { return cierre_; }
    int tolerancia() const { return tolerancia_; }
    int avisoAntes() const { return avisoAntes_; }
    // A schedule exists only when both times are set.
    bool tieneHorario() const { return apertura_ && cierre_; }

    // "8:5", " 08 : 05 " and "7:30 pm" give "08:05"/"07:30"; anything else none.
    static std::optional<QString> normalizar(const QString& typed);

    // Against the occurrence of the opening time nearest to the moment, so an
    // opening just after midnight for 23:30 is judged against the 23:30 before.
    JuicioDelHorario comoAbrio(const QDateTime& apertura) const;
    JuicioDelHorario comoCerro(const QDateTime& apertura, const QDateTime& cierre) const;
    // The first closing time after the opening; a schedule whose closing time
    // is not after its opening time closes the next day.
    std::optional<QDateTime> cierreEsperado(const QDateTime& apertura) const;
    // Due from `avisoAntes` minutes before the expected closing, and after it.
    std::optional<AvisoDeCierre> avisoDeCierre(const QDateTime& apertura,
                                               const QDateTime& ahora) const;

private:
    JuicioDelHorario juzgar(qint64 minutos, const QString& hora) const;
    static QDateTime masCercana(const QDateTime& momento, const QString& hora);
    static QDateTime conLaHora(const QDateTime& momento, const QString& hora);
    static int enMinutos(const QString& hora);
    static qint64 minutosEntre(const QDateTime& desde, const QDateTime& hasta);

    std::optional<QString> apertura_;
    std::optional<QString> cierre_;
    int tolerancia_;
    int avisoAntes_;
};
