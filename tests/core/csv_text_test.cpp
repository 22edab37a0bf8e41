#include "core/csv_text.h"

#include <gtest/gtest.h>

TEST(CsvTextField, KeepsTheLineWholeAndNeverRunsAsAFormula) {
    const struct {
        const char* label;
        QString text;
        QString written;
    } cases[] = {
        {"plain text", QStringLiteral("Café molido 500 g"), QStringLiteral("Café molido 500 g")},
        {"empty", QString(), QString()},
        {"separator", QStringLiteral("Clavos; 2\""), QStringLiteral("Clavos, 2\"")},
        {"line feed", QStringLiteral("AB\nC"), QStringLiteral("AB C")},
        {"carriage return", QStringLiteral("AB\rC"), QStringLiteral("AB C")},
        {"CR LF is one break", QStringLiteral("AB\r\nC"), QStringLiteral("AB C")},
        {"two breaks", QStringLiteral("A\n\nB"), QStringLiteral("A  B")},
        {"equals first", QStringLiteral("=1+1"), QStringLiteral("'=1+1")},
        {"plus first", QStringLiteral("+50499998888"), QStringLiteral("'+50499998888")},
        {"minus first", QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
        {"at first", QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {"tab first", QStringLiteral("\t=1"), QStringLiteral("'\t=1")},
        {"formula sign later", QStringLiteral("A=1+1"), QStringLiteral("A=1+1")},
        {"blank before the sign", QStringLiteral(" =1"), QStringLiteral(" =1")},
        {"break before the sign", QStringLiteral("\n=1"), QStringLiteral(" =1")},
        {"separator in a formula", QStringLiteral("=A1;B1"), QStringLiteral("'=A1,B1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CsvText::field(c.text), c.written);
    }
}

TEST(CsvTextFile, BeginsWithTheByteOrderMarkAndKeepsTheTextInUtf8) {
    EXPECT_EQ(CsvText::fileBytes(QStringLiteral("Código;Año\n")), QByteArray("\xEF\xBB\xBF"
                                                                             "C\xC3\xB3"
                                                                             "digo;A\xC3\xB1o\n"));
    EXPECT_EQ(CsvText::fileBytes(QString()), QByteArray("\xEF\xBB\xBF"));
}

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
