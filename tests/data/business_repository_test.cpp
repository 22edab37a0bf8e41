/*
 * Checks the business record: its defaults, its mapping from a row, its round trip through the
 * database and the rules derived from its fields. Tests that read or write the table open a
 * TempCompany first; the mapping, SAR and time tests run on plain values. The cash schedule is
 * covered both as built from a Business and on its own.
 */
#include "data/settings/business_repository.h"

#include "db/app_exec.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

TEST(BusinessRepository, EmptyTableReadsTheDefaultRecord) {
    TempCompany company;
    // Clears any row the new company starts with, so get() has nothing to read and must answer
    // with a default Business.
    company.db().execute("DELETE FROM business");
    const Business business = BusinessRepository().get();
    EXPECT_EQ(business, Business());
    EXPECT_EQ(business.priceLabels(),
              QStringList({"Precio", "Mayorista", "Distribuidor", "Especial"}));
    EXPECT_FALSE(business.sarConfigured());
    EXPECT_EQ(business.currencySymbol, "L");
}

TEST(BusinessRepository, NullsTakeDefaultsButEmptyTextsStay) {
    // A null tip_rate becomes 10 and the absent SAR point becomes "001", but the name is present
    // and stays empty. Numbers may arrive in another type: 1.0 switches a flag on and 12.9 is cut
    // to 12, not rounded to 13.
    const Row row = {{"name", ""}, {"tip_rate", QVariant()}, {"tax_rate", 15.0},
                     {"sar_enabled", qint64(2)}, {"tip_enabled", 1.0}, {"cai_next", 12.9}};
    const Business business = Business::fromMap(row);
    EXPECT_EQ(business.name, "");
    EXPECT_DOUBLE_EQ(business.tipRate, 10);
    EXPECT_DOUBLE_EQ(business.taxRate, 15);
    EXPECT_FALSE(business.sarEnabled) << "a flag holding 2 is off";
    EXPECT_TRUE(business.tipEnabled);
    EXPECT_EQ(business.caiNext, 12);
    EXPECT_EQ(business.sarPoint, "001");
}

TEST(BusinessRepository, SarConfiguredNeedsSwitchCaiRangeAndNextNumber) {
    Business b;
    b.sarEnabled = true;
    b.cai = "ABC-123";
    b.caiTo = 500;
    b.caiNext = 1;
    EXPECT_TRUE(b.sarConfigured());
    const struct {
        const char* what;
        void (*spoil)(Business&);
    } cases[] = {
        {"switched off", [](Business& x) { x.sarEnabled = false; }},
        {"blank CAI", [](Business& x) { x.cai = "   "; }},
        {"no range end", [](Business& x) { x.caiTo = 0; }},
        {"next number 0", [](Business& x) { x.caiNext = 0; }},
    };
    // Each case spoils a fresh copy of a record that passed, so one broken condition alone must be
    // enough to turn the result false.
    for (const auto& c : cases) {
        Business spoiled = b;
        c.spoil(spoiled);
        EXPECT_FALSE(spoiled.sarConfigured()) << c.what;
    }
}

TEST(BusinessRepository, UpdateThenGetGivesAnEqualRecord) {
    TempCompany company;
    Business b;
    b.name = "Pulpería La Esquina";
    b.rtn = "08011999123456";
    b.taxRate = 15;
    b.sarEnabled = true;
    b.tipTaxed = true;
    b.cajaHoraApertura = "07:00";
    b.cajaHoraCierre = "21:30";
    b.cajaToleranciaMinutos = 10;
    BusinessRepository().update(b);
    // The second update must overwrite the stored row; a second row would make the count below 2.
    BusinessRepository().update(b);
    EXPECT_EQ(BusinessRepository().get(), b);
    EXPECT_EQ(company.db().rawQuery("SELECT COUNT(*) AS n FROM business").first().toInt("n"), 1);
    const HorarioDeCaja horario = b.horarioDeCaja();
    EXPECT_EQ(horario.horaEsperadaApertura(), QString("07:00"));
    EXPECT_EQ(horario.tolerancia(), 10);
    // Nothing above sets the warning time, so 30 is the default.
    EXPECT_EQ(horario.avisoAntes(), 30);
}

TEST(HorarioDeCaja, NormalisesTypedTimes) {
    // Single digits are padded and spaces dropped. A trailing "pm" is ignored, so "7:30 pm" gives
    // 07:30 and not 19:30. Hours end at 23, minutes at 59, and a dot doesn't separate them.
    const struct {
        const char* typed;
        const char* expected;  // nullptr: no time
    } cases[] = {
        {"8:5", "08:05"}, {"08:05", "08:05"}, {"  8 : 5  ", "08:05"}, {"7:30 pm", "07:30"},
        {"23:59", "23:59"}, {"25:00", nullptr}, {"24:00", nullptr}, {"12:60", nullptr},
        {"8.30", nullptr}, {"", nullptr}, {"abc", nullptr},
    };
    for (const auto& c : cases) {
        const auto time = HorarioDeCaja::normalizar(c.typed);
        if (c.expected)
            EXPECT_EQ(time, QString(c.expected)) << c.typed;
        else
            EXPECT_FALSE(time.has_value()) << c.typed;
    }
    // Both times are needed: an opening without a closing is no schedule.
    EXPECT_FALSE(HorarioDeCaja("08:00", "").tieneHorario());
    EXPECT_TRUE(HorarioDeCaja("08:00", "17:00").tieneHorario());
}
