/*
 * Pins down how a schedule made of an opening and a closing time, typed as text, judges the real
 * moments at which a till is opened and closed. The typed times are first normalised, and if
 * either fails no judgement or warning comes out. Openings are compared with the nearest
 * occurrence of the opening time, closings with the one closing expected for the moment of
 * opening, which also drives the closing warning. Differences are signed minutes, positive when
 * late for a judgement but counting down to the closing for a warning.
 */
#include "core/horario_de_caja.h"

#include <gtest/gtest.h>

namespace {

// Reads local time, and the seconds are required: a text that misses the pattern gives an invalid
// QDateTime, not an error.
QDateTime at(const QString& text) {
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

TEST(HorarioDeCaja, NormalisesTypedTimes) {
    EXPECT_EQ(HorarioDeCaja::normalizar("8:5"), "08:05");
    EXPECT_EQ(HorarioDeCaja::normalizar("08:05"), "08:05");
    EXPECT_EQ(HorarioDeCaja::normalizar("  8 : 5  "), "08:05");
    EXPECT_EQ(HorarioDeCaja::normalizar("7:30 pm"), "07:30");
    // Hour 24 and minute 60 are already out of range, and a dot does not separate hours from
    // minutes.
    for (const char* absent : {"25:00", "24:00", "12:60", "8.30", "", "   "})
        EXPECT_FALSE(HorarioDeCaja::normalizar(absent)) << absent;
}

TEST(HorarioDeCaja, WithoutBothTimesEverythingIsSinHorario) {
    // The closing "25:00" normalises to nothing, so even the valid opening at 08:00 goes unjudged.
    const HorarioDeCaja horario("08:00", "25:00");
    EXPECT_EQ(horario.comoAbrio(at("2025-03-14 08:40:00")).estado, EstadoDelHorario::sinHorario);
    EXPECT_EQ(horario.comoCerro(at("2025-03-14 08:00:00"), at("2025-03-14 23:00:00")).estado,
              EstadoDelHorario::sinHorario);
    EXPECT_FALSE(horario.cierreEsperado(at("2025-03-14 08:00:00")));
    EXPECT_FALSE(horario.avisoDeCierre(at("2025-03-14 08:00:00"), at("2025-03-14 23:00:00")));
    const JuicioDelHorario juicio = horario.comoAbrio(at("2025-03-14 08:00:00"));
    EXPECT_EQ(juicio.minutos, 0);
    EXPECT_FALSE(juicio.hora);
}

TEST(HorarioDeCaja, JudgesTheOpeningAgainstTheNearestOccurrence) {
    const HorarioDeCaja horario("08:00", "17:00", 15);
    const struct {
        const char* moment;
        EstadoDelHorario estado;
        int minutos;
    } cases[] = {
        {"2025-03-14 08:15:00", EstadoDelHorario::aTiempo, 15},
        {"2025-03-14 08:16:00", EstadoDelHorario::tarde, 16},
        {"2025-03-14 07:44:00", EstadoDelHorario::temprano, -16},
        {"2025-03-14 07:45:00", EstadoDelHorario::aTiempo, -15},
        {"2025-03-14 20:00:00", EstadoDelHorario::tarde, 720},
        {"2025-03-14 20:00:01", EstadoDelHorario::temprano, -719},
    };
    for (const auto& c : cases) {
        const JuicioDelHorario juicio = horario.comoAbrio(at(c.moment));
        EXPECT_EQ(juicio.estado, c.estado) << c.moment;
        EXPECT_EQ(juicio.minutos, c.minutos) << c.moment;
        EXPECT_EQ(juicio.hora, "08:00") << c.moment;
    }
    // The 23:30 of the same date would be 23 h 20 min ahead, so the nearest occurrence has to be
    // sought on neighbouring days too.
    const JuicioDelHorario nearMidnight =
        HorarioDeCaja("23:30", "06:00").comoAbrio(at("2025-03-15 00:10:00"));
    EXPECT_EQ(nearMidnight.minutos, 40) << "judged against the 23:30 of the day before";
}

TEST(HorarioDeCaja, ExpectsTheClosingAfterTheOpening) {
    const HorarioDeCaja overnight("18:00", "02:00", 15);
    // A closing earlier on the clock than the opening falls on the next day.
    EXPECT_EQ(overnight.cierreEsperado(at("2025-03-14 18:05:00")), at("2025-03-15 02:00:00"));
    EXPECT_EQ(overnight.cierreEsperado(at("2025-03-14 01:00:00")), at("2025-03-15 02:00:00"))
        << "25 hours later";
    const JuicioDelHorario late =
        overnight.comoCerro(at("2025-03-14 18:05:00"), at("2025-03-15 02:20:00"));
    EXPECT_EQ(late.estado, EstadoDelHorario::tarde);
    EXPECT_EQ(late.minutos, 20);
    EXPECT_EQ(late.hora, "02:00");
    // Equal times mean a closing a day later, not the 09:00 that comes one hour after this
    // opening.
    EXPECT_EQ(HorarioDeCaja("09:00", "09:00").cierreEsperado(at("2025-03-14 08:00:00")),
              at("2025-03-15 09:00:00"));
    EXPECT_EQ(HorarioDeCaja("08:00", "17:00").cierreEsperado(at("2025-03-14 07:30:00")),
              at("2025-03-14 17:00:00"));
}

TEST(HorarioDeCaja, ClosingWarningIsDueFromItsMinutesBefore) {
    const HorarioDeCaja horario("08:00", "17:00", 15, 30);
    const QDateTime opened = at("2025-03-14 08:00:00");
    // At 16:29:30 there are 30.5 minutes left, which count as 30 whole minutes and so are already
    // due. At 16:29:00 there are 31 and no warning is given. Past the closing the warning stays,
    // with negative minutes.
    const std::optional<AvisoDeCierre> due =
        horario.avisoDeCierre(opened, at("2025-03-14 16:29:30"));
    ASSERT_TRUE(due);
    EXPECT_EQ(due->minutos, 30);
    EXPECT_EQ(due->hora, "17:00");
    EXPECT_FALSE(horario.avisoDeCierre(opened, at("2025-03-14 16:29:00")));
    EXPECT_EQ(horario.avisoDeCierre(opened, at("2025-03-14 17:10:00"))->minutos, -10);
}

TEST(HorarioDeCaja, SaysTheDifferenceInWords) {
    const struct {
        int minutos;
        // The sign is dropped, so the words alone don't tell early from late. From 60 minutes on,
        // hours are split off and the rest is padded to two digits: 125 is 2 × 60 + 5, "2 h 05".
        const char* words;
    } cases[] = {{-5, "5 minutos"}, {1, "1 minutos"}, {59, "59 minutos"},
                 {65, "1 h 05"},    {120, "2 h 00"},  {-125, "2 h 05"}};
    for (const auto& c : cases) {
        JuicioDelHorario juicio;
        juicio.minutos = c.minutos;
        EXPECT_EQ(juicio.enPalabras(), c.words) << c.minutos;
    }
}
