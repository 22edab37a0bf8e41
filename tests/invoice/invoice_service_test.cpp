/*
 * Builds invoice PDFs through the shared InvoiceService and reads them back with PdfReader, so the
 * checks are made on page size, title, text and image count. sample() gives a fiscal invoice with
 * known figures, longInvoice() swaps its lines for numbered ones, and the tests change single
 * fields of such copies. The fixture redirects the documents folder and the launcher before a test
 * and resets them afterwards, because the service and InvoiceLayout::current outlive a single
 * test. Order on the page is checked by handing the position indexAfter() found to the next
 * search. The last test checks the sample's arithmetic without any PDF.
 */
#include "invoice/invoice_service.h"
#include "invoice/sample_invoice.h"
#include "support/pdf_reader.h"
#include "printing/ticket_logo.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using enum InvoiceBlock;

// Only the business is filled in here. The invoice number, customer, lines and payments that the
// tests look for come from sampleInvoice().
InvoiceData sample() {
    SampleBusiness business;
    business.name = QStringLiteral("Ferretería Olancho");
    business.rtn = QStringLiteral("08011999123456");
    business.address = QStringLiteral("Barrio Abajo, Tegucigalpa");
    business.phone = QStringLiteral("2222-3333");
    business.isFiscal = true;
    business.cai = QStringLiteral("A1B2C3-D4E5F6-A7B8C9-D0E1F2-A3B4C5-D6");
    business.rangeFrom = 1;
    business.rangeTo = 5000;
    business.limitDate = QStringLiteral("2027-06-30");
    business.legend = QStringLiteral("La factura es beneficio de todos. ¡Exíjala!");
    return sampleInvoice(business);
}

// Replaces the lines only: the totals stay those of sample() and do not match the new lines.
// Numbers are padded to four digits (Articulo0001), so no description is the beginning of another
// and each can be counted by itself up to 9999.
InvoiceData longInvoice(int lineCount) {
    InvoiceData data = sample();
    data.lines.clear();
    for (int i = 1; i <= lineCount; ++i)
        data.lines << InvoiceLine{
            QStringLiteral("Articulo%1").arg(i, 4, 10, QLatin1Char('0')), 1, 10, false, {}, 0};
    return data;
}

// Where the needle first occurs at or after `from`, or -1. The text read back
// keeps words apart but not how many blanks stood between them.
qsizetype indexAfter(const QString& text, const QString& needle, qsizetype from) {
    // A miss is passed on: once a search in a chain gives -1, the later ones give -1 too, so a
    // check after the loop still sees it.
    if (from < 0)
        return -1;
    // escape() writes a blank as a backslash and a blank, which the next line turns into "one or
    // more white space". simplified() first folds double blanks, so "grande  (exento)" also
    // matches across a line break.
    QString pattern = QRegularExpression::escape(needle.simplified());
    pattern.replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
    // The result is where the match starts, not where it ends, so searching for the same needle
    // again from there finds the same place.
    return text.indexOf(QRegularExpression(pattern), from);
}

// Use this fixture for tests that save, open or change the current layout: it keeps files in a
// temporary folder and starts no real viewer.
class InvoiceServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        InvoiceService::instance().useDocumentsRoot(documents_.path());
        InvoiceService::instance().useLauncher([this](const QString& path) {
            opened_ << path;
            return true;
        });
    }
    void TearDown() override {
        InvoiceService::instance().useDocumentsRoot({});
        // The launcher captured `this`, so it has to be taken out before the fixture object is
        // destroyed.
        InvoiceService::instance().useLauncher({});
        InvoiceLayout::current = InvoiceLayout::standard();
    }

    // Passes a layout explicitly, the standard one by default, so its result does not depend on
    // InvoiceLayout::current.
    static QString textOf(const InvoiceData& data, bool halfLetter = false,
                          const InvoiceLayout& layout = InvoiceLayout::standard()) {
        return PdfReader::text(InvoiceService::instance().build(data, halfLetter, layout));
    }

    // Its folder is deleted with the fixture, along with the PDFs saved in it.
    QTemporaryDir documents_;
    QStringList opened_;
};

}  // namespace

TEST_F(InvoiceServiceTest, PagesHaveThePapersSizeAndTheTitle) {
    for (bool half : {false, true}) {
        SCOPED_TRACE(half ? "half letter" : "letter");
        const QByteArray pdf = InvoiceService::instance().build(sample(), half);
        const QString info = PdfReader::info(pdf);
        // There are 72 points to an inch: letter is 8.5 x 11 inches, and half letter keeps the 612
        // width with half the height, 396.
        EXPECT_TRUE(
            info.contains(half ? QStringLiteral("612 x 396 pts") : QStringLiteral("612 x 792 pts")))
            << info.toStdString();
        // The line feed in the pattern ends the title, so extra text after the number would fail.
        EXPECT_TRUE(info.contains(
            QRegularExpression(QStringLiteral("Title:\\s+Factura 000-001-01-00001234\n"))))
            << info.toStdString();
        // The half-letter page must be wide by its own size, not an upright page with a rotation
        // flag.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page rot:\\s+0\n"))));
        PdfReader::renderToGallery(pdf, half ? QStringLiteral("invoice-sample-half-letter")
                                             : QStringLiteral("invoice-sample-letter"));
    }
}

// A viewer lists the file by its title: a quote is not called an invoice.
TEST_F(InvoiceServiceTest, EachDocumentIsTitledAsItIsPrinted) {
    // Without a title of its own the document is named by isFiscal. A given title replaces that
    // word and is expected in sentence case: COTIZACIÓN becomes Cotización.
    const struct {
        bool fiscal;
        std::optional<QString> title;
        const char* expected;
    } cases[] = {
        {true, std::nullopt, "Factura 000-001-01-00001234"},
        {false, std::nullopt, "Recibo 000-001-01-00001234"},
        {false, QStringLiteral("COTIZACIÓN"), "Cotización 000-001-01-00001234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        InvoiceData data = sample();
        data.isFiscal = c.fiscal;
        data.title = c.title;
        const QString info = PdfReader::info(InvoiceService::instance().build(data, false));
        EXPECT_TRUE(info.contains(QStringLiteral("Title:")) &&
                    info.contains(QString::fromUtf8(c.expected) + u'\n'))
            << info.toStdString();
    }
}

// Labels and amounts alternate in the list, so the search ties each amount to the label before it.
// The figures belong together: 144.00 + 4,400.00 + 660.00 = 5,204.00, with the 60.00 discount
// already taken off the first two.
TEST_F(InvoiceServiceTest, SampleReadsItsTotalsAndLinesInOrder) {
    const QString text = textOf(sample());
    qsizetype at = 0;
    for (const char* needle : {"FACTURA",
                               "No. 000-001-01-00001234",
                               "CAI: A1B2C3",
                               "Rango autorizado: 1 a 5000",
                               "Fecha límite de emisión: 2027-06-30",
                               "Cliente: Ferretería El Progreso",
                               "Arena lavada (m³)",
                               "Pan molde grande  (exento)",
                               "Importe exento",
                               "L 144.00",
                               "Importe gravado",
                               "L 4,400.00",
                               "ISV (15%)",
                               "L 660.00",
                               "Descuento",
                               "- L 60.00",
                               "TOTAL",
                               "L 5,204.00",
                               "Pago:  Efectivo: L 2,000.00",
                               "¡Exíjala!",
                               "¡Gracias por su compra!  ·  Atendió: María José",
                               "Generado con Tavrin, de Olvantec"}) {
        SCOPED_TRACE(needle);
        at = indexAfter(text, QString::fromUtf8(needle), at);
        EXPECT_GE(at, 0) << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("Saldo pendiente")));
}

// Each case changes one thing in the data or the layout. The balances sit on both sides of the
// limit: 0.009 is less than a cent and prints nothing, 0.01 prints its line.
TEST_F(InvoiceServiceTest, PrintsWhatTheDataAndLayoutAsk) {
    InvoiceData paid = sample();
    paid.balance = 0.009;
    InvoiceData owing = sample();
    owing.balance = 0.01;
    InvoiceData receipt = sample();
    receipt.isFiscal = false;
    InvoiceData fractions = sample();
    // The quantities show both forms, 0.50 for a fraction and a bare 2 for a whole number. Prices
    // are picked so that no amount contains "2.00": the lines come to 10.00 and 6.00.
    fractions.lines = {{QStringLiteral("Clavos"), 0.5, 20, false, {}, 0},
                       {QStringLiteral("Tornillos"), 2, 3, false, {}, 0}};
    InvoiceLayout paymentFirst = InvoiceLayout::standard();
    paymentFirst.order = {pago, encabezado, datosFiscales, cliente, productos, totales, pie};
    InvoiceLayout reversed = InvoiceLayout::standard();
    reversed.columns = {InvoiceColumn::importe, InvoiceColumn::cantidad,
                        InvoiceColumn::descripcion};
    InvoiceLayout noFiscal = InvoiceLayout::standard();
    // Blocks are hidden by taking them out of `visible`; `order` still lists them, so this also
    // shows that being in the order is not enough to be printed.
    noFiscal.visible.removeAll(datosFiscales);
    noFiscal.visible.removeAll(pie);

    // `inOrder` needles must follow one another in the text, `absent` ones must not occur
    // anywhere. Either list may be empty, which skips that check.
    struct Case {
        const char* label;
        QString text;
        QStringList inOrder;
        QStringList absent;
    };
    const std::vector<Case> cases = {
        {"balance 0.009", textOf(paid), {}, {"Saldo pendiente"}},
        {"balance 0.01", textOf(owing), {"Saldo pendiente: L 0.01"}, {}},
        {"receipt", textOf(receipt), {"RECIBO"}, {"CAI:", "FACTURA"}},
        {"payments first",
         textOf(sample(), false, paymentFirst),
         {"Pago:  Efectivo", "Ferretería Olancho"},
         {}},
        {"columns reversed",
         textOf(sample(), false, reversed),
         {"Importe", "Cant.", "Descripción", "L 1,000.00", "4", "Cemento gris 50 lb"},
         {}},
        {"fiscal block and footer hidden",
         textOf(sample(), true, noFiscal),
         {"TOTAL"},
         {"CAI:", "¡Gracias por su compra!"}},
        {"quantities", textOf(fractions), {"Clavos", "0.50", "Tornillos", "2 "}, {"2.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qsizetype at = 0;
        for (const QString& needle : c.inOrder) {
            at = indexAfter(c.text, needle, at);
            EXPECT_GE(at, 0) << needle.toStdString() << "\n" << c.text.toStdString();
        }
        for (const QString& needle : c.absent)
            EXPECT_FALSE(c.text.contains(needle)) << needle.toStdString();
    }
}

TEST_F(InvoiceServiceTest, LongInvoicesGoOnOverFurtherPages) {
    for (bool half : {false, true}) {
        SCOPED_TRACE(half ? "half letter" : "letter");
        const QString text = textOf(longInvoice(300), half);
        // A form feed closes each page in the text read back; skipping empty parts drops the piece
        // after the last one, so pages.last() is a real page.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        EXPECT_GT(pages.size(), half ? 10 : 4);
        qsizetype at = 0;
        for (int i = 1; i <= 300; ++i) {
            const QString description =
                QStringLiteral("Articulo%1").arg(i, 4, 10, QLatin1Char('0'));
            // Exactly one: a line at a page break must be neither lost nor printed on both pages.
            EXPECT_EQ(text.count(description), 1) << description.toStdString();
            at = indexAfter(text, description, at);
        }
        EXPECT_GE(at, 0);
        EXPECT_EQ(text.count(QStringLiteral("TOTAL")), 1);
        // `at` now holds the position of the last line, so the single TOTAL has to come after all
        // 300.
        EXPECT_GT(text.indexOf(QStringLiteral("TOTAL")), at);
        for (const QString& page : pages) {
            // Pages with item lines must repeat the column headings. A page holding only totals or
            // the footer is let off.
            if (page.contains(QStringLiteral("Articulo"))) {
                EXPECT_TRUE(page.contains(QStringLiteral("Descripción"))) << page.toStdString();
            }
        }
        EXPECT_TRUE(pages.last().contains(QStringLiteral("Generado con Tavrin, de Olvantec")));
    }
}

// A single line item long enough to wrap many times must lose no word. Words are searched one by
// one, so it does not matter where the text wraps.
TEST_F(InvoiceServiceTest, LongDescriptionIsPrintedWhole) {
    QStringList words;
    // 201 words of 9 characters and 200 blanks make 2009 characters, just over the 2000 asserted
    // below. The numbers make each word unique, so a missing one is named in the failure.
    for (int i = 0; i < 201; ++i)
        words << QStringLiteral("pal%1").arg(i, 6, 10, QLatin1Char('0'));
    InvoiceData data = sample();
    data.lines = {{words.join(QLatin1Char(' ')), 1, 5, false, {}, 0}};
    ASSERT_GE(data.lines.first().description.size(), 2000);
    for (bool half : {false, true}) {
        SCOPED_TRACE(half ? "half letter" : "letter");
        const QString text = PdfReader::text(InvoiceService::instance().build(data, half), false);
        qsizetype at = 0;
        for (const QString& word : words) {
            at = indexAfter(text, word, at);
            ASSERT_GE(at, 0) << word.toStdString();
        }
    }
}

// With a wide margin and enlarged text on the small page, the build must still return: a line that
// does not fit has to be placed anyway, or breaking to a new page would go on forever. Five lines
// then take at least five pages.
TEST_F(InvoiceServiceTest, PageTooSmallForALineStillEnds) {
    InvoiceLayout layout = InvoiceLayout::standard();
    layout.margin = 2.6;
    layout.textScale = 3;
    const QString info =
        PdfReader::info(InvoiceService::instance().build(longInvoice(5), true, layout));
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    EXPECT_GE(pages.captured(1).toInt(), 5);
}

// Characters unfit for a file name become underscores one for one: "A/B 1" gives A_B_1 and "../x"
// gives ___x, which also keeps the file inside the invoice folder. Hyphens stay as they are.
TEST_F(InvoiceServiceTest, SavesIntoTheInvoiceFolderUnderACleanName) {
    InvoiceData data = sample();
    data.number = QStringLiteral("A/B 1");
    const QString path = InvoiceService::instance().save(data);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Factura_A_B_1.pdf"));
    EXPECT_EQ(QFileInfo(path).absolutePath(),
              QDir(documents_.path()).filePath(QStringLiteral("Tavrin/Facturas")));
    // Saving the same number again overwrites: the path is equal and the folder still holds one
    // file.
    EXPECT_EQ(InvoiceService::instance().save(data), path);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1);

    data.number = QStringLiteral("V-000123");
    EXPECT_TRUE(
        InvoiceService::instance().save(data).endsWith(QStringLiteral("/Factura_V-000123.pdf")));
    EXPECT_TRUE(InvoiceService::instance()
                    .saveBytes("%PDF", QStringLiteral("../x"))
                    .endsWith(QStringLiteral("Tavrin/Facturas/___x.pdf")));
    EXPECT_TRUE(InvoiceService::instance()
                    .saveBytes("%PDF", QStringLiteral("a.b c"))
                    .endsWith(QStringLiteral("/a_b_c.pdf")));

    EXPECT_TRUE(InvoiceService::instance().open(path));
    EXPECT_EQ(opened_, QStringList{path});
}

// The first build gets no layout and so follows `current`, which has lost its footer. textOf()
// hands over the standard layout and the footer is back, though `current` is still changed.
TEST_F(InvoiceServiceTest, BuildsWithTheCurrentLayoutUnlessGivenOne) {
    InvoiceLayout::current.visible.removeAll(pie);
    EXPECT_FALSE(PdfReader::text(InvoiceService::instance().build(sample(), false))
                     .contains(QStringLiteral("Generado con")));
    EXPECT_TRUE(textOf(sample()).contains(QStringLiteral("Generado con")));
}

TEST_F(InvoiceServiceTest, LogoIsPrintedWhenItDecodesAndLeftOutWhenNot) {
    InvoiceLayout layout = InvoiceLayout::standard();
    layout.showLogo = true;
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // The buffer writes the PNG straight into the shared TicketLogo::bytes, the place the service
    // takes the logo from.
    QBuffer png(&TicketLogo::bytes);
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    const QByteArray withLogo = InvoiceService::instance().build(sample(), false, layout);
    TicketLogo::bytes = QByteArrayLiteral("not a picture");
    const QByteArray broken = InvoiceService::instance().build(sample(), true, layout);
    // The fixture does not reset the logo, so it is emptied here, before the checks.
    TicketLogo::bytes.clear();
    EXPECT_EQ(PdfReader::imageCount(withLogo), 1);
    EXPECT_EQ(PdfReader::imageCount(broken), 0);
    // Bytes that are no picture cost only the logo; the rest of the invoice is still printed.
    EXPECT_TRUE(PdfReader::text(broken).contains(QStringLiteral("Ferretería Olancho")));
}

// The sample's prices include the tax: the taxed sum of 5060 splits into 5060 / 1.15 = 4400 and
// 660 of tax. The division is not exact in floating point, hence EXPECT_NEAR for these two.
TEST(SampleInvoiceTest, TaxRateSharesTheTaxedSum) {
    const InvoiceData standard = sampleInvoice({});
    EXPECT_EQ(standard.businessName, QStringLiteral("Mi Negocio"));
    EXPECT_EQ(standard.currencySymbol, QStringLiteral("L"));
    EXPECT_FALSE(standard.isFiscal);
    EXPECT_NEAR(standard.taxable, 4400, 1e-9);
    EXPECT_NEAR(standard.tax, 660, 1e-9);
    EXPECT_EQ(standard.exempt, 144);
    EXPECT_EQ(standard.total, 5204);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^000-001-01-\\d{8}$"))
                    .match(standard.number)
                    .hasMatch());

    // At rate 0 nothing is split off, and the whole 5060 is the taxable amount.
    SampleBusiness untaxed;
    untaxed.taxRate = 0;
    const InvoiceData zero = sampleInvoice(untaxed);
    EXPECT_EQ(zero.taxable, 5060);
    EXPECT_EQ(zero.tax, 0);
}
