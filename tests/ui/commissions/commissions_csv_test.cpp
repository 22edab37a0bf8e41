/*
 * Checks the CSV file the commissions page saves, byte for byte. A test seeds sellers and sales,
 * shows the page, presses save through saveAs with a canned answer from the file dialog, then
 * reads the file back from the temporary folder or looks at the newest toast. Seeding has to come
 * before showPage, because the page settles its figures as it opens.
 */
#include "commissions_page_fixture.h"

#include "support/ui_helpers.h"
#include "ui/commissions/commissions_page.h"
#include "ui/shared/inputs/file_chooser.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

// The text opens with the UTF-8 byte order mark and spells its accents as UTF-8 bytes, so it
// compares with raw file content. The dates are the range the page opens on under the stopped
// clock; a test that picks another range can't match against it.
const QByteArray kHead = QByteArray("\xEF\xBB\xBF") +
                         "Liquidaci\xC3\xB3n de comisiones\n"
                         "Del 01/05/2024 al 31/05/2024\n"
                         "\n"
                         "Vendedor;Ventas;Vendido sin ISV;Ganancia;%;Sobre;Comisi\xC3\xB3n\n";

}  // namespace

class CommissionsCsv : public CommissionsPageTest {
protected:
    // "Caja 1; tarde" at 2.5 % on 1000.00 sold without tax, 400.00 of it profit.
    void seedCajaUno() {
        const qint64 caja = seller(QStringLiteral("Caja 1; tarde"), 2.5);
        // 1150 less 150 of tax is 1000 sold, and 3 units that cost 200 leave 400 of profit.
        sell(caja, {{1150, 150, 3, 1, product(200)}}, now());
        // Two sales of zero bring the count to 3 without moving the amounts.
        sell(caja, {{0}}, now());
        sell(caja, {{0}}, now());
    }
};

TEST_F(CommissionsCsv, WritesTheSettlementLineByLine) {
    seedCajaUno();
    showPage();
    saveAs(QStringLiteral("comisiones_2024-05.csv"));
    EXPECT_EQ(askedTitle, QStringLiteral("Guardar la liquidación"));
    EXPECT_EQ(FileChooser::lastSuggestedName(), QStringLiteral("comisiones_2024-05.csv"));
    EXPECT_EQ(newestToast(), QStringLiteral("Liquidación guardada."));
    EXPECT_EQ(saved(QStringLiteral("comisiones_2024-05.csv")),
              kHead +
                  "\"Caja 1; tarde\";3;1000.00;400.00;2.50;lo vendido;25.00\n"
                  "\n"
                  "TOTAL;;;;;;25.00\n");
}

TEST_F(CommissionsCsv, NamesNeverRunAsFormulasNorBreakTheirLineAndAmountsKeepTheirSign) {
    sell(seller(QStringLiteral("=1+1"), 10), {{300}}, now());
    sell(seller(QStringLiteral("Ana\r\nMaría"), 10), {{200}}, now());
    sell(seller(QStringLiteral("Luis"), 5, QStringLiteral("sales")), {{100, 0, 1, 1, product(150)}},
         now());
    sell(seller(QStringLiteral("@caja"), 1.25, QStringLiteral("profit")),
         {{100, 0, 1, 1, product(180)}}, now());
    showPage();
    saveAs(QStringLiteral("liquidacion.csv"));
    // Rows run from the highest commission down: 30, 20, 5, 0, adding up to 55. A name starting
    // with = or @ gets an apostrophe in front, while the negative amounts stay plain numbers. 1.25
    // % of a loss of 80 pays 0.00, not a negative commission. The literal is split before "a"
    // because that letter is a hex digit and would be read as part of the \xAD escape.
    EXPECT_EQ(saved(QStringLiteral("liquidacion.csv")),
              kHead +
                  "'=1+1;1;300.00;300.00;10.00;lo vendido;30.00\n"
                  "\"Ana\r\nMar\xC3\xAD"
                  "a\";1;200.00;200.00;10.00;lo vendido;20.00\n"
                  "Luis;1;100.00;-50.00;5.00;lo vendido;5.00\n"
                  "'@caja;1;100.00;-80.00;1.25;ganancia;0.00\n"
                  "\n"
                  "TOTAL;;;;;;55.00\n");
}

TEST_F(CommissionsCsv, SuggestsTheMonthTheRangeStartsIn) {
    seedCajaUno();
    showPage();
    pickRange(QDate(2024, 4, 25), QDate(2024, 5, 10));
    saveAs(QStringLiteral("abril.csv"));
    // The range crosses two months, and the name follows its first day, not its last.
    EXPECT_EQ(FileChooser::lastSuggestedName(), QStringLiteral("comisiones_2024-04.csv"));
    EXPECT_TRUE(saved(QStringLiteral("abril.csv")).contains("\nDel 25/04/2024 al 10/05/2024\n"));
}

TEST_F(CommissionsCsv, AddsTheCsvEndingOnlyWhenItIsMissing) {
    seedCajaUno();
    showPage();
    saveAs(QStringLiteral("x"));
    EXPECT_TRUE(saved(QStringLiteral("x.csv")).startsWith(kHead));
    saveAs(QStringLiteral("X.CSV"));
    EXPECT_TRUE(saved(QStringLiteral("X.CSV")).startsWith(kHead));
    // The two names differ only in case, so the folder must be on a file system that tells them
    // apart.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("X.CSV"), QStringLiteral("x.csv")}));
}

TEST_F(CommissionsCsv, AFolderThatCannotTakeTheFileSaysWhyAndACancelSaysNothing) {
    seedCajaUno();
    showPage();
    saveAs(QString());
    // The title is recorded even when the answer is a cancel, which proves the dialog was asked
    // before the silence is checked.
    EXPECT_EQ(askedTitle, QStringLiteral("Guardar la liquidación"));
    EXPECT_TRUE(newestToast().isEmpty()) << newestToast().toStdString();
    saveAs(QStringLiteral("no-existe/comisiones.csv"));
    EXPECT_EQ(newestToast(), QStringLiteral("No se pudo guardar: La carpeta elegida no existe."));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(page->rows().size(), 1) << "the rows stay";
}
