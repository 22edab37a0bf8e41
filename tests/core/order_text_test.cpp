/*
 * Compares normalizedOrderText with a table of written and normalised texts, then checks that
 * characters up to U+00FF are folded the same whether or not a wider character is present.
 */
#include "core/order_text.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* written;
    const char* normalised;
};

TEST(OrderText, FoldsCaseAccentsListMarksPunctuationAndBlanks) {
    // A dash is dropped as a list mark at the start but kept between words, and the point in 3.5
    // survives.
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

TEST(OrderText, LowersLatin1TextAsAnyOtherText) {
    // A character past U+00FF takes the text through Qt's own lower case.
    const QString wide = QStringLiteral("\u0100");
    for (char16_t code = 1; code < 0x100; ++code) {
        // Letters on both sides keep a blank or a list mark from standing at the edge, where it
        // would be trimmed.
        const QString text = QStringLiteral("Ab") + QChar(code) + QStringLiteral("Cd");
        // U+0101 is the lower case of U+0100; it keeps its accent here, so it can simply be
        // appended to the expected text.
        EXPECT_EQ(normalizedOrderText(text) + QStringLiteral("\u0101"),
                  normalizedOrderText(text + wide))
            << int(code);
    }
}

}  // namespace
