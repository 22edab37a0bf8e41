/*
 * Pins down the CSV text that CsvText produces, from a single cell through the bytes of the file
 * to the name it is saved under. Cells are separated by semicolons, so a comma needs no quotes,
 * and text that a spreadsheet would take for a formula is defused with a leading apostrophe.
 */
#include "core/csv_text.h"

#include <gtest/gtest.h>

// The apostrophe goes in before the quoting, so it ends up inside the quotes: =A1;B1 becomes
// "'=A1;B1". Only the first character decides on it; a blank before the sign leaves the text as it
// is. A quote inside a cell is doubled, which is why Clavos; 2" ends in three quotes, two for its
// own and one that closes the cell.
TEST(CsvTextField, QuotesWhatWouldSplitTheCellAndNeverRunsAsAFormula) {
    const struct {
        const char* label;
        QString text;
        QString written;
    } cases[] = {
        {"plain text", QStringLiteral("Café molido 500 g"), QStringLiteral("Café molido 500 g")},
        {"empty", QString(), QString()},
        {"comma stays bare", QStringLiteral("a,b"), QStringLiteral("a,b")},
        {"blanks at the ends stay bare", QStringLiteral(" a "), QStringLiteral(" a ")},
        {"separator", QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {"double quote", QStringLiteral("x\"y"), QStringLiteral("\"x\"\"y\"")},
        {"separator and quote", QStringLiteral("Clavos; 2\""), QStringLiteral("\"Clavos; 2\"\"\"")},
        {"line feed", QStringLiteral("AB\nC"), QStringLiteral("\"AB\nC\"")},
        {"bare carriage return", QStringLiteral("a\rb"), QStringLiteral("\"a\rb\"")},
        {"equals first", QStringLiteral("=SUMA(A1)"), QStringLiteral("'=SUMA(A1)")},
        {"plus first", QStringLiteral("+50499998888"), QStringLiteral("'+50499998888")},
        {"minus first", QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
        {"at first", QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {"tab first", QStringLiteral("\t=1"), QStringLiteral("'\t=1")},
        {"carriage return first", QStringLiteral("\r=1"), QStringLiteral("\"'\r=1\"")},
        {"formula sign later", QStringLiteral("A=1+1"), QStringLiteral("A=1+1")},
        {"blank before the sign", QStringLiteral(" =1"), QStringLiteral(" =1")},
        {"separator in a formula", QStringLiteral("=A1;B1"), QStringLiteral("\"'=A1;B1\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CsvText::field(c.text), c.written);
    }
}

TEST(CsvTextFile, BeginsWithTheByteOrderMarkAndKeepsTheTextInUtf8) {
    // The literal is split because a hex escape takes in every hex digit that follows: the C after
    // \xBF and the d after \xB3 would otherwise become part of the escape.
    EXPECT_EQ(CsvText::fileBytes(QStringLiteral("Código;Año\n")), QByteArray("\xEF\xBB\xBF"
                                                                             "C\xC3\xB3"
                                                                             "digo;A\xC3\xB1o\n"));
    EXPECT_EQ(CsvText::fileBytes(QString()), QByteArray("\xEF\xBB\xBF"));
}

// Only a final ".csv" with its dot counts, so "/tmp/csv" and "lista.csv.bak" both get the
// extension added.
TEST(CsvTextName, AddsTheExtensionUnlessItIsThereInAnyCase) {
    const struct {
        const char* chosen;
        const char* saved;
    } cases[] = {
        {"/tmp/compras", "/tmp/compras.csv"},
        {"/tmp/compras.csv", "/tmp/compras.csv"},
        {"/tmp/LISTA.CSV", "/tmp/LISTA.CSV"},
        {"/tmp/lista.Csv", "/tmp/lista.Csv"},
        {"/tmp/lista.txt", "/tmp/lista.txt.csv"},
        {"/tmp/lista.csv.bak", "/tmp/lista.csv.bak.csv"},
        {"/tmp/csv", "/tmp/csv.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(CsvText::withCsvExtension(QString::fromUtf8(c.chosen)),
                  QString::fromUtf8(c.saved));
    }
}
