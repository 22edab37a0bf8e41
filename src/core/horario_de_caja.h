#pragma once

#include <QString>

#include <optional>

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

private:
    std::optional<QString> apertura_;
    std::optional<QString> cierre_;
    int tolerancia_;
    int avisoAntes_;
};
