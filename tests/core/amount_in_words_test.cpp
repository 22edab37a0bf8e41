/*
 * Pins the exact text amountInWords gives for an amount: the whole part in Spanish capitals and
 * the cents as two digits over 100. A single table drives the test, and amounts that cannot be
 * written give an empty text.
 */
#include "core/amount_in_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The label is printed when a row fails. The expected words are UTF-8 bytes, since several carry
// accents, and are decoded before comparing.
struct WordsCase {
    const char* label;
    double amount;
    const char* words;
};

}  // namespace

TEST(AmountInWords, WritesEachAmountInSpanishWords) {
    // Cents are rounded before the split, so 0.999 becomes 100 cents and carries into one lempira.
    // The upper limit follows from counting cents in 64 bits: 9e16 is 9e18 cents and fits below
    // about 9.22e18, while 1e17 would be 1e19 and gives an empty text, as NaN and infinity do.
    const WordsCase cases[] = {
        {"zero", 0, "CERO LEMPIRAS CON 00/100"},
        {"cents rounding up to a lempira", 0.999, "UNO LEMPIRAS CON 00/100"},
        {"one keeps UNO", 1, "UNO LEMPIRAS CON 00/100"},
        {"fifty cents", 15.5, "QUINCE LEMPIRAS CON 50/100"},
        {"one cent with a leading zero", 101.01, "CIENTO UNO LEMPIRAS CON 01/100"},
        {"a hundred alone", 100, "CIEN LEMPIRAS CON 00/100"},
        {"a thousand and a hundred", 1100, "MIL CIEN LEMPIRAS CON 00/100"},
        {"a hundred thousand", 100000, "CIEN MIL LEMPIRAS CON 00/100"},
        {"a single thousand", 1000, "MIL LEMPIRAS CON 00/100"},
        {"a thousand and one", 1001, "MIL UNO LEMPIRAS CON 00/100"},
        {"a single million", 1000000, "UN MILLÓN LEMPIRAS CON 00/100"},
        {"a million and one", 1000001, "UN MILLÓN UNO LEMPIRAS CON 00/100"},
        {"millions, thousands and the rest", 2345678.90,
         "DOS MILLONES TRESCIENTOS CUARENTA Y CINCO MIL SEISCIENTOS SETENTA Y OCHO LEMPIRAS "
         "CON 90/100"},
        {"a negative amount", -5, "MENOS CINCO LEMPIRAS CON 00/100"},
        {"twenty-one thousand", 21000, "VEINTIUNO MIL LEMPIRAS CON 00/100"},
        {"thirty-one million", 31000000, "TREINTA Y UNO MILLONES LEMPIRAS CON 00/100"},
        {"a thousand millions", 1000000000, "MIL MILLONES LEMPIRAS CON 00/100"},
        {"twenty and twenty-two", 20.22, "VEINTE LEMPIRAS CON 22/100"},
        {"accented twenties", 26, "VEINTISÉIS LEMPIRAS CON 00/100"},
        {"tens without units", 90, "NOVENTA LEMPIRAS CON 00/100"},
        {"sixteen", 16, "DIECISÉIS LEMPIRAS CON 00/100"},
        {"hundreds words", 999, "NOVECIENTOS NOVENTA Y NUEVE LEMPIRAS CON 00/100"},
        {"near the 64-bit limit", 9e16, "NOVENTA MIL MILLONES MILLONES LEMPIRAS CON 00/100"},
        {"not a number", std::nan(""), ""},
        {"infinite", std::numeric_limits<double>::infinity(), ""},
        {"beyond 64-bit cents", 1e17, ""},
    };
    for (const WordsCase& row : cases)
        EXPECT_EQ(amountInWords(row.amount), QString::fromUtf8(row.words)) << row.label;
}
