#include "core/order_text.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* written;
    const char* normalised;
};

TEST(OrderText, FoldsCaseAccentsListMarksPunctuationAndBlanks) {
    const Case cases[] = {
        {"Café Molido", "cafe molido"},
        {"PIÑA, Güisquil", "pina, guisquil"},
        {"- 2 libras de queso", "2 libras de queso"},
        {"* • · . ) tomate", "tomate"},
        {"¿Tenés pan?", "tenes pan"},
        {"¡Hola!  buenas:  tardes", "hola buenas tardes"},
        {"  \t leche   entera  ", "leche entera"},
        {"3.5 lb", "3.5 lb"},
        {"arroz - frijol", "arroz - frijol"},
        {"", ""},
        {"?!:", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalizedOrderText(QString::fromUtf8(c.written)),
                  QString::fromUtf8(c.normalised))
            << c.written;
}

}  // namespace
