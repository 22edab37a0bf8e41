/*
 * Checks the on-screen invoice sheet by its proportions, margins and painted texts, and then
 * against the PDF made from the same data and layout. Content reaches the preview through its
 * constructor or setContent(), together with a flag that picks half letter when true and letter
 * when false. The text checks read what was painted through texts() or paintedTexts(), while the
 * image checks size the widget first and then grab it.
 */
#include "ui/invoice_designer/invoice_preview.h"
#include "invoice/invoice_pdf_writer.h"
#include "invoice/sample_invoice.h"
#include "support/pdf_reader.h"
#include "support/ui_helpers.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using enum InvoiceBlock;

// Sample data for a business with a CAI, which makes the sheet a FACTURA with tax lines. Each call
// builds a fresh value, so a test can alter its own copy.
InvoiceData fiscalSample() {
    SampleBusiness business;
    business.name = QStringLiteral("Ferretería Olancho");
    business.isFiscal = true;
    business.cai = QStringLiteral("A1B2C3");
    business.legend = QStringLiteral("La factura es beneficio de todos.");
    return sampleInvoice(business);
}

// The words of a text in sorted order: the same painted lines give the same
// words, in whatever order a reader puts them together. A PDF reader gives
// the "fi" ligature as one character, hence the compatibility form.
QStringList sortedWords(const QString& text) {
    // Normalising comes before the split because it also turns no-break spaces into plain ones,
    // which then separate words. Repeated words are kept, so a text painted twice would still show
    // up as a difference.
    QStringList words = text.normalized(QString::NormalizationForm_KC)
                            .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    words.sort();
    return words;
}

}  // namespace

TEST(InvoicePreviewTest, SheetKeepsThePapersProportions) {
    InvoicePreview preview(InvoiceLayout::standard(), fiscalSample(), true);
    // A width of 612 makes one pixel stand for one point: letter is 792 high, and half letter is
    // half of that, 396.
    EXPECT_EQ(preview.heightForWidth(612), 396);
    preview.setContent(InvoiceLayout::standard(), fiscalSample(), false);
    EXPECT_EQ(preview.heightForWidth(612), 792);
}

TEST(InvoicePreviewTest, InnerMarginFollowsTheLayout) {
    InvoiceLayout layout = InvoiceLayout::standard();
    layout.margin = 0.3;
    InvoicePreview preview(layout, fiscalSample(), false);
    // The margin is given in inches and comes back in points: 0.3 x 72 = 21.6, and 1.0 gives 72.
    EXPECT_DOUBLE_EQ(preview.innerMargin(), 21.6);
    const auto texts = preview.paintedTexts();
    ASSERT_FALSE(texts.isEmpty());
    // The first text starts exactly at the margin. The widget was never resized here, so these
    // positions are in points of paper and not in screen pixels.
    EXPECT_DOUBLE_EQ(texts.first().rect.top(), 21.6);
    layout.margin = 1.0;
    preview.setContent(layout, fiscalSample(), false);
    EXPECT_DOUBLE_EQ(preview.innerMargin(), 72);
}

TEST(InvoicePreviewTest, ShowsWhatTheLayoutAndDataAsk) {
    InvoiceLayout withoutFooterOrParty = InvoiceLayout::standard();
    withoutFooterOrParty.visible.removeAll(pie);
    withoutFooterOrParty.visible.removeAll(cliente);
    SampleBusiness untaxed;
    untaxed.taxRate = 0;
    InvoiceData owing = fiscalSample();
    // Any amount owed brings up the balance line; the first case below checks that a zero balance
    // leaves it out.
    owing.balance = 12.5;

    struct Case {
        const char* label;
        InvoiceLayout layout;
        InvoiceData data;
        QStringList shown;
        QStringList hidden;
    };
    const std::vector<Case> cases = {
        {"standard fiscal",
         InvoiceLayout::standard(),
         fiscalSample(),
         {"Ferretería Olancho", "FACTURA", "CAI: A1B2C3", "Importe gravado", "ISV (15%)", "TOTAL",
          "L 5,204.00", "Pago:  Efectivo: L 2,000.00",
          "¡Gracias por su compra!  ·  Atendió: María José", "Pan molde grande  (exento)"},
         {"Saldo pendiente: L 0.00"}},
        {"no footer and no party",
         withoutFooterOrParty,
         fiscalSample(),
         {"TOTAL"},
         {"¡Gracias por su compra!", "Cliente: Ferretería El Progreso S. de R.L."}},
        {"business without CAI and rate 0",
         InvoiceLayout::standard(),
         sampleInvoice(untaxed),
         {"Mi Negocio", "RECIBO", "L 5,204.00"},
         {"CAI: ", "ISV"}},
        {"balance owed", InvoiceLayout::standard(), owing, {"Saldo pendiente: L 12.50"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QStringList texts = InvoicePreview(c.layout, c.data, false).texts();
        // Expected texts have to match a painted text whole, including the double spaces and the
        // separator dot.
        for (const QString& text : c.shown)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        for (const QString& text : c.hidden) {
            // Unwanted texts are compared as prefixes, so "ISV" rules out "ISV (15%)" and "CAI: "
            // rules out a line with any number after it.
            for (const QString& painted : texts)
                EXPECT_FALSE(painted.startsWith(text)) << text.toStdString();
        }
    }
}

TEST(InvoicePreviewTest, RendersTheSampleSheet) {
    InvoiceLayout layout = InvoiceLayout::standard();
    layout.zebraRows = true;
    layout.signatureLine = true;
    layout.footerNote = QStringLiteral("No se aceptan devoluciones después de 8 días.");
    InvoiceData data = fiscalSample();
    data.lines.first().description = QStringLiteral(
        "Cemento gris 50 lb de la mejor calidad para "
        "obra gruesa y repellos finos");
    for (bool half : {true, false}) {
        InvoicePreview preview(layout, data, half);
        // A grab takes the widget at its current size, so the height that belongs to this width is
        // set first.
        preview.resize(420, preview.heightForWidth(420));
        const QImage image = preview.grab().toImage();
        EXPECT_EQ(image.height(), preview.heightForWidth(420));
        image.save(galleryDir() + (half ? QStringLiteral("/invoice-preview-half-letter.png")
                                        : QStringLiteral("/invoice-preview-letter.png")));
    }
}

TEST(InvoicePreviewTest, ShowsTheTextOfThePdfsFirstPage) {
    InvoiceLayout layout = InvoiceLayout::standard();
    layout.signatureLine = true;
    layout.footerNote = QStringLiteral("No se aceptan devoluciones después de 8 días.");
    InvoiceData data = fiscalSample();
    data.businessRtn = QStringLiteral("08011999123456");
    data.businessAddress = QStringLiteral("Barrio El Centro, Juticalpa, Olancho");
    data.lines.first().description = QStringLiteral(
        "Cemento gris 50 lb de la mejor calidad para obra gruesa, repellos finos y pegado de "
        "bloques de concreto");
    data.lines.last().qty = 2.5;
    data.note = QStringLiteral("Entregar en la bodega de atrás.");
    for (bool half : {true, false}) {
        SCOPED_TRACE(half ? "half letter" : "letter");
        const QByteArray pdf = InvoicePdfWriter::render(data, layout, half);
        // Form feeds separate the pages. The second entry is read for letter too, so the text
        // needs at least one form feed; on letter, what follows it must not contain the thanks.
        const QStringList pages = PdfReader::text(pdf, false).split(QChar::FormFeed);
        const QString& firstPage = pages.first();
        // Half letter goes on to a second page, which the sheet leaves out.
        EXPECT_EQ(pages.at(1).contains(QStringLiteral("Gracias")), half);
        InvoicePreview preview(layout, data, half);
        const QStringList shown = preview.texts();
        EXPECT_TRUE(shown.contains(QStringLiteral("Ferretería Olancho")));
        // Sheet and PDF may break and order their lines differently, so the sorted words are
        // compared. Joining them into one string lets a failure print both sides in full.
        EXPECT_EQ(sortedWords(shown.join(QLatin1Char(' '))).join(QLatin1Char(' ')).toStdString(),
                  sortedWords(firstPage).join(QLatin1Char(' ')).toStdString());

        const QString name =
            half ? QStringLiteral("invoice-half-letter") : QStringLiteral("invoice-letter");
        PdfReader::renderToGallery(pdf, name + QStringLiteral("-pdf"));
        // At 612 pixels wide the preview is drawn at one pixel per point, for viewing next to the
        // PDF's own image.
        preview.resize(612, preview.heightForWidth(612));
        preview.grab().toImage().save(galleryDir() + QStringLiteral("/") + name +
                                      QStringLiteral("-preview.png"));
    }
}
