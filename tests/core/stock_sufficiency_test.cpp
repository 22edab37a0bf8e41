#include "core/stock_sufficiency.h"

#include <gtest/gtest.h>

namespace {
LineaDeExistencia linea(const QString& clave, const QString& nombre, double cantidad,
                        double existencia, bool controla = true) {
    return {clave, nombre, controla, cantidad, existencia};
}
}  // namespace

TEST(StockSufficiency, LinesOfOneKeyAddUp) {
    const auto faltantes =
        faltantesDelPedido({linea("1#", "Arroz", 3, 6), linea("2#", "Frijol", 1, 9),
                            linea("1#", "Arroz grande", 4, 99)});
    ASSERT_EQ(faltantes.size(), 1);
    EXPECT_EQ(faltantes[0], (Faltante{"Arroz", 7, 6}));
    EXPECT_EQ(faltantes[0].toString(), "Arroz: querés sacar 7 y sólo hay 6");
}

TEST(StockSufficiency, Cases) {
    struct Case {
        QList<LineaDeExistencia> lineas;
        QStringList textos;
    };
    for (const Case& c : {
             Case{{linea("1#", "Caja", 24, 20)}, {"Caja: querés sacar 24 y sólo hay 20"}},
             Case{{linea("1#", "Corte", 5, 0, false)}, {}},
             Case{{linea("1#", "Arroz", 5.0000005, 5)}, {}},
             Case{{linea("1#", "Arroz", 5.00001, 5)}, {"Arroz: querés sacar 5 y sólo hay 5"}},
             Case{{linea("1#", "Arroz", 5, 0)}, {"Arroz: querés sacar 5 y no hay ninguno"}},
             Case{{linea("1#", "Arroz", 5, -2)}, {"Arroz: querés sacar 5 y no hay ninguno"}},
             Case{{linea("1#", "Queso", 2.5, 0.125)}, {"Queso: querés sacar 2.5 y sólo hay 0.125"}},
             Case{{linea("1#", "Queso", 2.0004, 1.0000004)},
                  {"Queso: querés sacar 2 y sólo hay 1"}},
             Case{{linea("1#7", "Camisa S", 2, 1), linea("1#8", "Camisa M", 2, 5)},
                  {"Camisa S: querés sacar 2 y sólo hay 1"}},
         }) {
        QStringList textos;
        for (const Faltante& f : faltantesDelPedido(c.lineas))
            textos << f.toString();
        EXPECT_EQ(textos, c.textos);
    }
}
