/*
 * Checks how amounts and quantities turn into text. Amounts are rounded to cents first and then
 * written with symbol and grouping, or plain. Quantities have several formats that differ in how
 * many decimals they keep and whether trailing zeros stay, so the tests use similar values to show
 * where they part. Spanish plurals are covered as well.
 */
#include "core/money.h"
#include "core/text_format.h"

#include <gtest/gtest.h>

// The sign goes before the symbol and is decided after rounding: -0.001 becomes 0.00 and loses its
// minus. Rounding also carries into the whole part, 99.995 to 100.00.
TEST(Money, FormatsWithSymbolGroupingAndTwoDecimals) {
    const struct {
        double amount;
        const char* symbol;
        const char* expected;
    } cases[] = {
        {0, "L", "L 0.00"},          {12.5, "L", "L 12.50"},
        {1200.5, "L", "L 1,200.50"}, {2345678.891, "L", "L 2,345,678.89"},
        {-12.5, "L", "-L 12.50"},    {-0.001, "L", "L 0.00"},
        {2.675, "L", "L 2.68"},      {99.995, "L", "L 100.00"},
        {7, "$", "$ 7.00"},          {1500, "USD", "USD 1,500.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::format(c.amount, c.symbol), c.expected) << c.amount;
}

TEST(Money, DefaultSymbolIsLempira) {
    EXPECT_EQ(Money::format(3), "L 3.00");
}

TEST(Money, FormatPerSymbolIsCreatedOnce) {
    // Compares addresses, not contents: a second request for a symbol must return the same object.
    EXPECT_EQ(&Money::para("L"), &Money::para("L"));
    EXPECT_NE(&Money::para("L"), &Money::para("$"));
}

TEST(Money, RoundCentsHalfAwayFromZeroOnDecimalTies) {
    const struct {
        double amount;
        double expected;
    } cases[] = {
        {0.125, 0.13},
        {0.625, 0.63},
        {2.675, 2.68},
        {-0.125, -0.13},
        {-2.675, -2.68},
        {1.005, 1.01},
        {0.124, 0.12},
        {0.1249999, 0.12},
        {10.0, 10.0},
        {0.1 + 0.2, 0.3},
        {1234567.845, 1234567.85},
        {-0.004, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Money::roundCents(c.amount), c.expected) << c.amount;
}

// The rules go by the last letter: z turns into "ces", a vowel, accented or not, takes "s", other
// consonants take "es", and a word ending in s stays as it is. A count of 1 leaves the word alone,
// while 0 takes the plural. Surrounding spaces are trimmed.
TEST(Plural, SpanishRules) {
    const struct {
        const char* word;
        double count;
        const char* expected;
    } cases[] = {
        {"producto", 2, "productos"}, {"lápiz", 2, "lápices"},
        {"papel", 2, "papeles"},      {"mes", 2, "mes"},
        {"análisis", 2, "análisis"},  {"  mesa ", 2, "mesas"},
        {"café", 3, "cafés"},         {"producto", 1, "producto"},
        {"lápiz", 1, "lápiz"},        {"", 2, ""},
        {"unidad", 0, "unidades"},    {"  ", 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plural(QString::fromUtf8(c.word), c.count), QString::fromUtf8(c.expected))
            << c.word;
}

// Unlike trimmedQuantity below, a fraction keeps both decimals, 2.5 as "2.50". Thousands are not
// grouped.
TEST(FormatQuantity, WholeWithoutDecimalsElseTwo) {
    EXPECT_EQ(formatQuantity(2), "2");
    EXPECT_EQ(formatQuantity(2.5), "2.50");
    EXPECT_EQ(formatQuantity(0.125), "0.13");
    EXPECT_EQ(formatQuantity(-3), "-3");
    EXPECT_EQ(formatQuantity(1000), "1000");
}

// Zeros are trimmed after rounding, so 2.999 becomes 3.00 and then "3", and -0.001 ends as "0"
// without a sign.
TEST(TrimmedQuantity, TwoDecimalsAtMostWithoutTrailingZeros) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {{12.0, "12"}, {2.456, "2.46"},  {2.5, "2.5"},  {2.999, "3"},
                 {0.1, "0.1"}, {-1.25, "-1.25"}, {-0.001, "0"}, {1000, "1000"}};
    for (const auto& c : cases)
        EXPECT_EQ(trimmedQuantity(c.value), c.expected) << c.value;
}

// The shortest text that reads back as the same double, which is why 0.1 + 0.2 shows its long
// tail. ".0" is added to whole numbers, but not to the exponent form or to infinity.
TEST(DecimalText, ShortestFormWithAPointWhenWhole) {
    const struct {
        const char* label;
        double value;
        const char* expected;
    } cases[] = {
        {"whole", 40, "40.0"},
        {"fraction", 7.5, "7.5"},
        {"binary tail", 0.1 + 0.2, "0.30000000000000004"},
        {"negative", -3, "-3.0"},
        {"exponent", 1e21, "1e+21"},
        {"not finite", qInf(), "inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimalText(c.value), QString::fromLatin1(c.expected)) << c.label;
}

TEST(Money, PlainTextHasTwoDecimalsAndNoGrouping) {
    EXPECT_EQ(Money::plain(1480), "1480.00");
    EXPECT_EQ(Money::plain(2.675), "2.68");
    EXPECT_EQ(Money::plain(-0.001), "0.00");
    EXPECT_EQ(Money::plain(-20), "-20.00");
}

// The third decimal appears when it is not zero, otherwise two are kept: 3.725 stays, 2.5 becomes
// "2.50". Anything past the third is rounded off, as in 4.7320001.
TEST(TextFormat, ADocumentShowsTheWeighedThirdDecimal) {
    const struct {
        double qty;
        const char* text;
    } cases[] = {{3, "3"}, {2.5, "2.50"}, {3.725, "3.725"}, {0.125, "0.125"}, {4.7320001, "4.732"},
                 {1.41, "1.41"}, {-0.981, "-0.981"}};
    for (const auto& c : cases)
        EXPECT_EQ(documentQuantity(c.qty), c.text) << c.qty;
}
