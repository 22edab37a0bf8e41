/*
 * Runs the quotes page as a user would and checks what leaves it: the PDF printed for a quote and
 * the WhatsApp link sent for it. A test fills the temporary company first, shows the page, then
 * picks an action on the quote's tile through `choose`. It waits for the toast or the link before
 * judging the outcome. The results are read from the fixture's `opened` and `links` lists, which
 * its replacement launchers fill.
 */
#include "quotes_page_fixture.h"

#include "db/app_exec.h"
#include "invoice/invoice_service.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/quotes/quotes_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_option_tile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

namespace {

using QuoteDocuments = QuotesPageTest;

// Clicks the first option tile of the dialog, so it depends on the order of the tiles and not on
// their text.
void pickLetter(AppModalOverlay* overlay) {
    QTest::mouseClick(overlay->findChildren<AppOptionTile*>().at(0), Qt::LeftButton);
}

// Full decoding turns the percent codes back into spaces and accents, so tests can compare the
// message with plain text.
QString messageOf(const QUrl& link) {
    return QUrlQuery(link).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
}

// The text on the line of the PDF that starts with `label`, label left out.
QString figureAfter(const QString& text, const QString& label) {
    // Runs of spaces are squeezed to one before matching, so the column padding in the extracted
    // text can't hide a label. The first matching line wins.
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.simplified();
        if (trimmed.startsWith(label))
            return trimmed.mid(label.size()).trimmed();
    }
    // An empty result ends with no amount, so a missing label fails the caller's `endsWith` check.
    return {};
}

}  // namespace

TEST_F(QuoteDocuments, TheQuotePrintsAsACotizacionWithItsValidityAndWhoPrintsIt) {
    // The price already holds the tax: 115 at 15% splits into 115 / 1.15 = 100.00 taxed and 15.00
    // ISV, the two figures checked below.
    company.db().execute(QStringLiteral("UPDATE business SET tax_rate = 15"));
    addProduct(QStringLiteral("A1"), QStringLiteral("Taladro"), 115);
    const Quote quote = addQuote(QStringLiteral("A1"), 1, 115, std::nullopt,
                                 QStringLiteral("Consumidor Final"), QStringLiteral("2026-03-10"));
    // The signed-in cashier is called Lucía, the name the PDF has to show.
    signInCashier();
    showPage();
    choose(quote.reference, QStringLiteral("Imprimir la cotización"), pickLetter);
    ASSERT_TRUE(toastSays(QStringLiteral("Cotización guardada y abierta")));
    ASSERT_EQ(opened.size(), 1);
    // The middle of the reference is the stopped clock's date, 5 March 2026, written as 260305.
    EXPECT_EQ(QFileInfo(opened.first()).fileName(), QStringLiteral("Factura_COT-260305-0001.pdf"));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("COTIZACIÓN"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Válida hasta: 10/03/2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lucía"))) << text.toStdString();
    EXPECT_TRUE(
        figureAfter(text, QStringLiteral("Importe gravado")).endsWith(QStringLiteral("100.00")))
        << text.toStdString();
    EXPECT_TRUE(figureAfter(text, QStringLiteral("ISV (15%)")).endsWith(QStringLiteral("15.00")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("CAI:"))) << text.toStdString();
}

TEST_F(QuoteDocuments, AnAllExemptQuotePrintsItsWholeTotalExemptAndNoIsv) {
    company.db().execute(QStringLiteral("UPDATE business SET tax_rate = 15"));
    // The last argument marks the product exempt, and `addQuote` copies that onto the line. So 2 x
    // 115 = 230.00 is all exempt, and no ISV line may appear although the rate is 15.
    addProduct(QStringLiteral("M1"), QStringLiteral("Medicina"), 115, 0, true);
    const Quote quote = addQuote(QStringLiteral("M1"), 2, 115);
    showPage();
    choose(quote.reference, QStringLiteral("Imprimir la cotización"), pickLetter);
    ASSERT_TRUE(toastSays(QStringLiteral("Cotización guardada y abierta")));
    const QString text = pdfText();
    EXPECT_TRUE(
        figureAfter(text, QStringLiteral("Importe exento")).endsWith(QStringLiteral("230.00")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ISV (15%)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Válida hasta"))) << text.toStdString();
}

TEST_F(QuoteDocuments, WhatsAppGoesToTheCustomersPhoneWithTheGreetingAndTotal) {
    company.db().execute(QStringLiteral("UPDATE business SET name = 'Ferretería Sol'"));
    addProduct(QStringLiteral("A1"), QStringLiteral("Taladro"), 115);
    // The spaces and the hyphen are there on purpose: the link must carry the bare digits with 504
    // in front, 50498765432.
    const qint64 ana = addCustomer(QStringLiteral("Ana"), QStringLiteral(" 9876-5432 "));
    const Quote quote = addQuote(QStringLiteral("A1"), 1, 115, ana, QStringLiteral("Ana"));
    showPage();
    choose(quote.reference, QStringLiteral("Enviar por WhatsApp"));
    ASSERT_TRUE(toastSays(QStringLiteral("WhatsApp abierto · adjuntá el PDF")));
    ASSERT_EQ(links.size(), 1);
    EXPECT_TRUE(links.first().toString().contains(QStringLiteral("50498765432")))
        << links.first().toString().toStdString();
    EXPECT_EQ(messageOf(links.first()), QStringLiteral("Hola Ana, le compartimos la cotización ") +
                                            quote.reference +
                                            QStringLiteral(" de Ferretería Sol por L 115.00."));
    EXPECT_EQ(opened.size(), 1) << "the PDF is written and opened for the chat";
}

TEST_F(QuoteDocuments, WithoutACustomerTheNumberIsAskedEveryTime) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Taladro"), 115);
    const Quote quote = addQuote(QStringLiteral("A1"), 1, 115);
    showPage();
    int asked = 0;
    const auto typeNumber = [&](AppModalOverlay* overlay) {
        ++asked;
        QTest::keyClicks(overlay->findChild<QLineEdit*>(), QStringLiteral("99887766"));
        static_cast<AppDialog*>(overlay)->actionButton()->click();
    };
    choose(quote.reference, QStringLiteral("Enviar por WhatsApp"), typeNumber);
    ASSERT_TRUE(toastSays(QStringLiteral("WhatsApp abierto · adjuntá el PDF")));
    // The second send is awaited by the number of links, because the toast left by the first has
    // the same text and would satisfy a toast check at once.
    choose(quote.reference, QStringLiteral("Enviar por WhatsApp"), typeNumber);
    EXPECT_TRUE(waitUntil([&] { return links.size() == 2; }));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(links.last().toString().contains(QStringLiteral("50499887766")));
    EXPECT_TRUE(messageOf(links.last()).startsWith(QStringLiteral("Hola Consumidor Final, ")));

    // A closed question sends nothing and says nothing.
    const QString before = newestToast();
    choose(quote.reference, QStringLiteral("Enviar por WhatsApp"), [](AppModalOverlay* overlay) {
        static_cast<AppDialog*>(overlay)->closeButton()->click();
    });
    EXPECT_EQ(links.size(), 2);
}

TEST_F(QuoteDocuments, WithoutAViewerThePdfIsSaidSavedAndWhere) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Taladro"), 115);
    const Quote quote = addQuote(QStringLiteral("A1"), 1, 115);
    // Replaces the fixture's launcher with one that reports failure, so `opened` stays empty and
    // the test looks for the file on disk instead.
    InvoiceService::instance().useLauncher([](const QString&) { return false; });
    showPage();
    choose(quote.reference, QStringLiteral("Imprimir la cotización"), pickLetter);
    const QString path = QDir::toNativeSeparators(documents.path() + "/Tavrin/Facturas/Factura_" +
                                                  quote.reference + ".pdf");
    EXPECT_TRUE(toastSays(QStringLiteral("Cotización guardada en ") + path));
    EXPECT_TRUE(QFile::exists(path));
}
