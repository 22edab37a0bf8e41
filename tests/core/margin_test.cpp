/*
 * Covers two checks on prices: grading a selling price by its margin against a target, and
 * spotting purchase lines whose cost per base unit moved sharply from the current cost. Both must
 * cope with a missing cost, price or target without dividing by zero or raising a false alarm.
 */
#include "core/margin.h"
#include "core/saltos_de_costo.h"

#include <gtest/gtest.h>

// The margin is a share of the price, not of the cost: 66 against 100 leaves 34 %, six points
// under 40 and so thin. Five points short is still ok, and a cost equal to the price is already a
// loss.
TEST(Margin, GradesAPriceAgainstTheTarget) {
    const struct {
        const char* label;
        double cost, price, target;
        MarginHealth expected;
    } cases[] = {
        {"on target", 60, 100, 40, MarginHealth::ok},
        {"six points short", 66, 100, 40, MarginHealth::thin},
        {"exactly five points short", 65, 100, 40, MarginHealth::ok},
        {"cost equals price", 100, 100, 40, MarginHealth::loss},
        {"cost above price", 120, 100, 40, MarginHealth::loss},
        {"no price", 60, 0, 40, MarginHealth::unknown},
        {"no target", 99, 100, 0, MarginHealth::ok},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Margin::health(c.cost, c.price, c.target), c.expected) << c.label;
}

TEST(SaltosDeCosto, ReportsAJumpOfFifteenPercentPerBaseUnit) {
    const QHash<QString, double> costos{{"A", 10}, {"B", 0}, {"C", 10}};
    const QList<SaltosDeCosto::Linea> lineas{
        {"A", 138, 12, "Caja de 12"},     // 11.50: +15 %
        {"A", 137.9, 12, "Caja barata"},  // 11.49: under 15 %
        {"B", 50, 1, "Sin costo"},        // no current cost
        {"C", 0, 1, "Regalado"},          // no new cost
        {"Z", 50, 1, "Desconocido"},      // no product
        {"C", 8, 0, "Sin factor"},        // factor 0 reads the cost as is: −20 %
    };
    const QList<SaltosDeCosto::Salto> saltos = SaltosDeCosto::detectar(costos, lineas);
    // Drops count as well as rises, and the results keep the order of the lines.
    ASSERT_EQ(saltos.size(), 2);
    EXPECT_EQ(saltos[0].nombre, "Caja de 12");
    EXPECT_DOUBLE_EQ(saltos[0].ahora, 11.5);
    EXPECT_DOUBLE_EQ(saltos[0].antes, 10);
    EXPECT_EQ(SaltosDeCosto::variacion(saltos[0]), "+15%");
    EXPECT_EQ(saltos[1].nombre, "Sin factor");
    // A drop is written with the true minus sign U+2212, so comparing with an ASCII hyphen would
    // fail.
    EXPECT_EQ(SaltosDeCosto::variacion(saltos[1]), QStringLiteral("\u221220%"));
}
