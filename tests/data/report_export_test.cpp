/*
 * Pins the text of the exported reports character by character: the sales book, the heading,
 * amounts, the ISV declaration and the file names. Small builders make rows and declarations whose
 * figures agree with each other, and the tests compare the whole text or its ending with a
 * literal. Semicolons separate the fields, so the quoting of names and the rounding of amounts are
 * checked here along with the Spanish wording.
 */
#include "data/report_export.h"

#include <gtest/gtest.h>

namespace {

const QDate kFirst(2025, 1, 1);
const QDate kLast(2025, 1, 31);

// Ends with an empty line, which separates the heading from the column names; the same gap is
// expected after each heading below.
const QString kHeading = QStringLiteral(
    "Libro de ventas\nFerretería Ana;RTN: 08011999123456\n"
    "Del 01/01/2025 al 31/01/2025\n\n");
const QString kColumns = QStringLiteral(
    "Fecha;Documento;Cliente/Proveedor;RTN;Gravado;Exento;ISV;Descuento;Total;Estado\n");

// The order of the arguments is easy to mistake: the first day comes right after the rows and the
// last day at the very end, with three texts between them.
QString salesBook(const QList<BookRow>& rows) {
    return ReportExport::book(rows, kFirst, QStringLiteral("Ferretería Ana"),
                              QStringLiteral("08011999123456"), QStringLiteral("Libro de ventas"),
                              kLast);
}

// The total already includes 15% tax, and the other two figures are taken out of it: 115 gives 100
// taxed and 15 of tax. They are left unrounded, so cents are settled when the book is written.
BookRow row(const QString& party, double total) {
    BookRow r;
    r.date = QDateTime(QDate(2025, 1, 5), QTime(17, 45));
    r.reference = QStringLiteral("000-001-01-00000007");
    r.party = party;
    r.total = total;
    r.taxed = total / 1.15;
    r.tax = total - r.taxed;
    r.status = QStringLiteral("paid");
    return r;
}

// The tax paid is worked back from the wanted result, so that charged − paid = toPay: 70.5 to pay
// means 79.5 paid, and −150.5 means 300.5 paid.
IsvDeclaration declaration(double toPay) {
    IsvDeclaration d;
    d.rate = 15;
    d.salesTaxed = 1000;
    d.salesExempt = 50;
    d.isvCharged = 150;
    d.purchasesTaxed = 1000;
    d.purchasesExempt = 0;
    d.isvPaid = 150 - toPay;
    d.isvToPay = toPay;
    return d;
}

}  // namespace

TEST(ReportExportBook, AnEmptyBookStillHasItsHeadingColumnsAndTotals) {
    // Both sides become std::string so that gtest prints readable text when they differ.
    EXPECT_EQ(salesBook({}).toStdString(),
              QString(kHeading + kColumns +
                      QStringLiteral("\nTOTALES;;;;0.00;0.00;0.00;0.00;0.00;0 anuladas\n"))
                  .toStdString());
}

TEST(ReportExportBook, WritesEachRowItsStatusAndTheSums) {
    // The name contains the separator, so its field has to be quoted or the row would gain a
    // column.
    BookRow credit = row(QStringLiteral("Juan; Pérez"), 115);
    credit.status = QStringLiteral("credit");
    credit.rtn = QStringLiteral("05011980000111");
    // Shown with its figures, counted in no total.
    BookRow voided = row(QStringLiteral("=SUMA(A1)"), 57.5);
    voided.voided = true;
    voided.status = BookRow::kVoided;
    voided.voidReason = QStringLiteral("cliente \"arrepentido\"");
    // Voided without a reason: the status is then ANULADA alone, with no dash after it.
    BookRow bare = row(QStringLiteral("=SUMA(A1)"), 0);
    bare.voided = true;
    bare.status = BookRow::kVoided;
    // A negative row: −5 / 1.15 is −4.3478, written −4.35, and the tax is −0.65. The comma in the
    // name needs no quotes, as it does not separate fields here.
    BookRow refund = row(QStringLiteral("a,b"), -5);
    refund.discount = 2.675;
    // The totals take the credit and refund rows alone: 100 − 4.35 = 95.65 taxed, 15 − 0.65 =
    // 14.35 tax and 115 − 5 = 110 in all, with the two voided rows just counted. A leading "="
    // gets an apostrophe so that a spreadsheet shows it as text, and quotes inside a quoted field
    // are doubled.
    EXPECT_EQ(
        salesBook({credit, voided, bare, refund}).toStdString(),
        QString(kHeading + kColumns +
                QStringLiteral("05/01/2025;000-001-01-00000007;\"Juan; Pérez\";05011980000111;"
                               "100.00;0.00;15.00;0.00;115.00;Crédito\n"
                               "05/01/2025;000-001-01-00000007;'=SUMA(A1);;50.00;0.00;7.50;0.00;"
                               "57.50;\"ANULADA - cliente \"\"arrepentido\"\"\"\n"
                               "05/01/2025;000-001-01-00000007;'=SUMA(A1);;0.00;0.00;0.00;0.00;"
                               "0.00;ANULADA\n"
                               "05/01/2025;000-001-01-00000007;a,b;;-4.35;0.00;-0.65;2.68;-5.00;"
                               "Pagada\n"
                               "\n"
                               "TOTALES;;;;95.65;0.00;14.35;2.68;110.00;2 anuladas\n"))
            .toStdString());
}

TEST(ReportExportHeading, NamesTheBusinessAloneWithoutRtnAndQuotesWhatWouldSplitIt) {
    // Without an RTN the separator goes too, so the line does not end in an empty field. A lone
    // carriage return is quoted because a reader could take it for the end of the row, and a
    // leading "+" is treated like "=" and gets the apostrophe.
    const struct {
        const char* label;
        QString business;
        QString rtn;
        QString secondLine;
    } cases[] = {
        {"with RTN", QStringLiteral("Ana"), QStringLiteral("0801"),
         QStringLiteral("Ana;RTN: 0801\n")},
        {"no RTN, no trailing separator", QStringLiteral("Ana"), QString(),
         QStringLiteral("Ana\n")},
        {"separator", QStringLiteral("a;b"), QString(), QStringLiteral("\"a;b\"\n")},
        {"double quote", QStringLiteral("x\"y"), QString(), QStringLiteral("\"x\"\"y\"\n")},
        {"comma stays bare", QStringLiteral("a,b"), QString(), QStringLiteral("a,b\n")},
        {"bare carriage return", QStringLiteral("a\rb"), QString(), QStringLiteral("\"a\rb\"\n")},
        {"formula", QStringLiteral("+504"), QString(), QStringLiteral("'+504\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ReportExport::heading(QStringLiteral("T"), c.business, c.rtn, kFirst, kLast),
                  QString(QStringLiteral("T\n") + c.secondLine +
                          QStringLiteral("Del 01/01/2025 al 31/01/2025\n\n")));
    }
}

TEST(ReportExportAmount, RoundsAsTheScreenDoesAndNeverWritesMinusZero) {
    // 2.675 and 1.005 are held in binary slightly below the half cent, so plain rounding would
    // give 2.67 and 1.00; the file must say 2.68 and 1.01. Halves round away from zero on both
    // sides, and −0.001 loses its sign along with its value.
    const struct {
        double value;
        const char* written;
    } cases[] = {
        {0.125, "0.13"},  {2.5, "2.50"},   {-0.125, "-0.13"},
        {-0.001, "0.00"}, {2.675, "2.68"}, {-5, "-5.00"},
        {0, "0.00"},      {-0.0, "0.00"},  {1234567.891, "1234567.89"},
        {1.005, "1.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ReportExport::amount(c.value), QString::fromLatin1(c.written));
    }
}

TEST(ReportExportIsv, WritesTheDeclarationAndItsResultEitherWay) {
    const QString body = QStringLiteral(
        "Resumen de ISV para la declaración mensual\nAna\nDel 01/01/2025 al 31/01/2025\n\n"
        "Concepto;Monto\n"
        "Ventas gravadas (sin ISV);1000.00\n"
        "Ventas exentas;50.00\n"
        "ISV cobrado (débito fiscal);150.00\n"
        "\n"
        "Compras gravadas (sin ISV);1000.00\n"
        "Compras exentas;0.00\n");
    const QString rate = QStringLiteral(
        "\nCalculado con ISV 15.00%, extraído de precios y costos que ya lo incluyen.\n");
    // The wording follows the result once rounded to cents. −150.5 is written as a positive 150.50
    // under SALDO A FAVOR, but −0.001 rounds to zero and stays under ISV A PAGAR as 0.00.
    const struct {
        const char* label;
        double toPay;
        QString result;
    } cases[] = {
        {"balance in favour", -150.5,
         QStringLiteral("ISV pagado (crédito fiscal);300.50\n\nSALDO A FAVOR;150.50\n")},
        {"nothing to pay", 0,
         QStringLiteral("ISV pagado (crédito fiscal);150.00\n\nISV A PAGAR;0.00\n")},
        {"less than half a cent in favour", -0.001,
         QStringLiteral("ISV pagado (crédito fiscal);150.00\n\nISV A PAGAR;0.00\n")},
        {"to pay", 70.5,
         QStringLiteral("ISV pagado (crédito fiscal);79.50\n\nISV A PAGAR;70.50\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ReportExport::isv(declaration(c.toPay), kFirst, QStringLiteral("Ana"), QString(),
                                    kLast),
                  QString(body + c.result + rate));
    }
}

TEST(ReportExportIsv, WarnsOfPurchaseLinesWithoutProductOnlyWhenThereAreSome) {
    IsvDeclaration d = declaration(0);
    d.purchaseLinesWithoutProduct = 2;
    const QString text = ReportExport::isv(d, kFirst, QStringLiteral("Ana"), QString(), kLast);
    // The warning has to come last, right after the line with the rate. The declarations compared
    // whole in the test above set no such count, and their expected texts end at the rate.
    EXPECT_TRUE(text.endsWith(QStringLiteral(
        "que ya lo incluyen.\nAviso: 2 línea(s) de compra sin producto ligado se contaron como "
        "gravadas. Si alguna era exenta, el crédito fiscal queda más alto de lo que "
        "corresponde.\n")));
    // Lines end in a bare newline, with no carriage return before it.
    EXPECT_FALSE(text.contains(u'\r'));
}

// At a rate of 0 the file says, under the rate, that its sales declare no ISV,
// once something was sold: taxed or exempt, at least a cent.
TEST(ReportExportIsv, SalesAtARateOfZeroCarryTheNoteUnderTheRate) {
    const QString note = QStringLiteral(
        "Calculado con ISV 0.00%, extraído de precios y costos que ya lo incluyen.\n"
        "El ISV está en 0 %, así que estas ventas no declaran impuesto: si tu negocio cobra ISV, "
        "poné la tasa en Config → Datos del negocio.\n");
    // The case of 0.004 is written as 0.00, so the file shows nothing sold and the note stays out.
    // At a rate of 15 the same kind of sales carry no note.
    const struct {
        const char* label;
        double rate;
        double taxed;
        double exempt;
        bool noted;
    } cases[] = {
        {"taxed sales", 0, 85, 0, true},
        {"exempt sales alone", 0, 0, 40, true},
        {"less than half a cent sold", 0, 0.004, 0, false},
        {"nothing sold", 0, 0, 0, false},
        {"at 15", 15, 85, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        IsvDeclaration d;
        d.rate = c.rate;
        d.salesTaxed = c.taxed;
        d.salesExempt = c.exempt;
        const QString text = ReportExport::isv(d, kFirst, QStringLiteral("Ana"), QString(), kLast);
        // Checking the ending alone would miss a note written elsewhere in the text, so the second
        // check looks for its opening words anywhere.
        EXPECT_EQ(text.endsWith(note), c.noted) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("El ISV está en 0 %")), c.noted);
    }
}

TEST(ReportExportFileName, JoinsTheDaysThatArePresent) {
    // An invalid QDate is left out together with its joining text: with the last day alone there
    // is no "_a_", and with neither the name is followed directly by the extension.
    const struct {
        QDate first;
        QDate last;
        const char* name;
    } cases[] = {
        {kFirst, kLast, "libro_de_ventas_2025-01-01_a_2025-01-31.csv"},
        {QDate(), kLast, "libro_de_ventas_2025-01-31.csv"},
        {QDate(), QDate(), "libro_de_ventas.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportExport::fileName(QStringLiteral("libro_de_ventas"), c.first, c.last),
                  QString::fromLatin1(c.name));
    }
}
