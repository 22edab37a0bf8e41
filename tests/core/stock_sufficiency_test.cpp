/*
 * Checks which sale lines ask for more than the stock holds, and the sentence shown for each
 * shortage. Lines are grouped by key before they are compared, so two lines that fit one by one
 * can still fall short together.
 */
#include "core/stock_sufficiency.h"

#include <gtest/gtest.h>

namespace {
StockLine line(const QString& key, const QString& name, double quantity, double stock,
               bool tracksStock = true) {
    // The struct takes tracksStock before the numbers; the helper puts it last so that it can
    // default to true.
    return {key, name, tracksStock, quantity, stock};
}
}  // namespace

TEST(StockSufficiency, LinesOfOneKeyAddUp) {
    const auto shortages = shortagesOf(
        {line("1#", "Arroz", 3, 6), line("2#", "Frijol", 1, 9), line("1#", "Arroz grande", 4, 99)});
    ASSERT_EQ(shortages.size(), 1);
    // 3 + 4 = 7 is compared with 6. Name and stock come from the key's first line, so "Arroz
    // grande" and its 99 are ignored.
    EXPECT_EQ(shortages[0], (Shortage{"Arroz", 7, 6}));
    EXPECT_EQ(shortages[0].toString(), "Arroz: querés sacar 7 y sólo hay 6");
}

TEST(StockSufficiency, Cases) {
    struct Case {
        QList<StockLine> lines;
        QStringList texts;
    };
    // An excess of 0.0000005 is forgiven as rounding noise, while 0.00001 is a shortage even
    // though both figures then print as 5. Zero and negative stock share one sentence.
    for (const Case& c : {
             Case{{line("1#", "Caja", 24, 20)}, {"Caja: querés sacar 24 y sólo hay 20"}},
             Case{{line("1#", "Corte", 5, 0, false)}, {}},
             Case{{line("1#", "Arroz", 5.0000005, 5)}, {}},
             Case{{line("1#", "Arroz", 5.00001, 5)}, {"Arroz: querés sacar 5 y sólo hay 5"}},
             Case{{line("1#", "Arroz", 5, 0)}, {"Arroz: querés sacar 5 y no hay ninguno"}},
             Case{{line("1#", "Arroz", 5, -2)}, {"Arroz: querés sacar 5 y no hay ninguno"}},
             Case{{line("1#", "Queso", 2.5, 0.125)}, {"Queso: querés sacar 2.5 y sólo hay 0.125"}},
             Case{{line("1#", "Queso", 2.0004, 1.0000004)}, {"Queso: querés sacar 2 y sólo hay 1"}},
             Case{{line("1#7", "Camisa S", 2, 1), line("1#8", "Camisa M", 2, 5)},
                  {"Camisa S: querés sacar 2 y sólo hay 1"}},
         }) {
        QStringList texts;
        for (const Shortage& shortage : shortagesOf(c.lines))
            texts << shortage.toString();
        EXPECT_EQ(texts, c.texts);
    }
}
