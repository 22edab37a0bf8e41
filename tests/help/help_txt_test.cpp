/*
 * Checks that HelpPdf::txt turns typographic dashes, bullets, dots, quotes, arrows, ellipses and
 * non-breaking spaces into plain ASCII, and leaves Spanish letters, guillemets and empty text as
 * they are.
 */
#include "help/help_pdf.h"

#include <gtest/gtest.h>

TEST(HelpTxt, PlainsTypographicCharacters) {
    struct Case {
        const char* given;
        const char* plain;
    } cases[] = {
        {"a—b–c", "a-b-c"},
        {"uno • dos · tres", "uno - dos - tres"},
        {"Esperá…", "Esperá..."},
        {"“x” ‘y’", "\"x\" 'y'"},
        {"Config → Dispositivos", "Config > Dispositivos"},
        {"58\u00A0mm", "58 mm"},
        {"¿ñ«»¡áÉ", "¿ñ«»¡áÉ"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpPdf::txt(QString::fromUtf8(c.given)), QString::fromUtf8(c.plain)) << c.given;
}
