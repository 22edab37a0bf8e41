/*
 * Drives the print and WhatsApp choices of an order through the orders page and checks what comes
 * out. Each page test stores a product and an order first, shows the page, then lets choose() walk
 * from the tile to the choice and on to a follow-up dialog. The outcome is read from what the
 * fixture captures: file paths in `opened`, URLs in `links`, the newest toast and the text of the
 * written PDF. The last test needs no page and calls the quantity rounding directly.
 */
#include "purchase_orders_page_fixture.h"

#include "core/whatsapp.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/purchase_orders/purchase_order_document.h"
#include "ui/purchase_orders/purchase_orders_page.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_option_tile.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

namespace {

using PurchaseOrderDocuments = PurchaseOrdersPageTest;

// Takes the format by position, not by title: the first tile in the dialog is clicked. Putting
// another format first would change what the print tests produce.
void pickLetter(AppModalOverlay* overlay) {
    QTest::mouseClick(overlay->findChildren<AppOptionTile*>().at(0), Qt::LeftButton);
}

// The cast is unchecked, so this may only be handed to a dialog that really is an AppDialog.
void cancel(AppModalOverlay* overlay) {
    static_cast<AppDialog*>(overlay)->closeButton()->click();
}

}  // namespace

TEST_F(PurchaseOrderDocuments, TheOrderPrintsWithoutFiscalDataOrDeliveryLine) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    const PurchaseOrder order = addOrder(QStringLiteral("A1"), 3, 12);
    showPage();
    choose(order.reference, QStringLiteral("Imprimir el pedido"), pickLetter);
    // The toast is waited for before `opened` is read. Both checks are fatal because
    // opened.first() needs an element.
    ASSERT_TRUE(toastSays(QStringLiteral("Pedido guardado y abierto")));
    ASSERT_EQ(opened.size(), 1);
    // An order shares the `Factura_` file prefix. Only the end of the path is compared, since the
    // folder in front of it is temporary.
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral("Factura_") + order.reference +
                                        QStringLiteral(".pdf")));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("ORDEN DE COMPRA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("No. ") + order.reference)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Proveedor: Sin proveedor"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL"))) << text.toStdString();
    // The absent texts are looked for in the same string as the present ones above, so a PDF that
    // yields no text fails the test instead of passing these two checks.
    EXPECT_FALSE(text.contains(QStringLiteral("CAI:"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Entrega esperada"))) << text.toStdString();
}

TEST_F(PurchaseOrderDocuments, AnExpectedDatePrintsItsDeliveryLine) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    const qint64 sol = addSupplier(QStringLiteral("Distribuidora Sol"));
    // The expected date goes in as year-month-day and is printed day first: 2026-12-24 becomes
    // 24/12/2026. The supplier's name is passed beside its id because the order carries both.
    const PurchaseOrder order =
        addOrder(QStringLiteral("A1"), 3, 12, sol, QStringLiteral("Distribuidora Sol"),
                 QStringLiteral("2026-12-24"));
    showPage();
    choose(order.reference, QStringLiteral("Imprimir el pedido"), pickLetter);
    ASSERT_TRUE(toastSays(QStringLiteral("Pedido guardado y abierto")));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("Entrega esperada: 24/12/2026")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Distribuidora Sol"))) << text.toStdString();
}

TEST_F(PurchaseOrderDocuments, CancellingTheFormatWritesNothing) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    const PurchaseOrder order = addOrder(QStringLiteral("A1"), 3, 12);
    showPage();
    choose(order.reference, QStringLiteral("Imprimir el pedido"), cancel);
    // An empty list shows that the launcher was never called, as the fixture's launcher records
    // each path it is given.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(newestToast().isEmpty());
}

TEST_F(PurchaseOrderDocuments, WhatsAppGoesToTheSuppliersPhoneWithTheEncodedText) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    // The blanks and the dash are deliberate. The link must hold bare digits with 504 in front, so
    // " 9876-5432 " ends up as 50498765432.
    const qint64 sol =
        addSupplier(QStringLiteral("Distribuidora Sol"), QStringLiteral(" 9876-5432 "));
    const PurchaseOrder order =
        addOrder(QStringLiteral("A1"), 3, 12, sol, QStringLiteral("Distribuidora Sol"));
    showPage();
    // No answer for a further dialog is given: with a phone on the supplier, the choice goes
    // straight to the link.
    choose(order.reference, QStringLiteral("Enviar por WhatsApp"));
    ASSERT_TRUE(toastSays(QStringLiteral("WhatsApp abierto · adjuntá el PDF")));
    ASSERT_EQ(links.size(), 1);
    EXPECT_TRUE(links.first().toString(QUrl::FullyEncoded).contains(QStringLiteral("50498765432")))
        << links.first().toString().toStdString();
    // The amount is the order's total, 3 × 12 = 36.00.
    const QString message =
        QStringLiteral("Hola, le enviamos el pedido ") + order.reference +
        QStringLiteral(" de Mi Negocio por L 36.00. Quedamos atentos. ¡Gracias!");
    // Decoding the query value compares the message as a person would read it. The next check
    // looks at the raw link instead, where "¡" must appear as its two UTF-8 bytes, %C2%A1.
    EXPECT_EQ(QUrlQuery(links.first()).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              message);
    EXPECT_TRUE(
        links.first().toString(QUrl::FullyEncoded).contains(QStringLiteral("%C2%A1Gracias")))
        << links.first().toString(QUrl::FullyEncoded).toStdString();
    // Sending also writes and opens the PDF, which the toast asks the user to attach.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(pdfText().contains(QStringLiteral("ORDEN DE COMPRA")));
}

TEST_F(PurchaseOrderDocuments, WithoutAPhoneItAsksAndCancellingSendsNothing) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    const PurchaseOrder order = addOrder(QStringLiteral("A1"), 3, 12);
    showPage();
    // The order has no supplier and so no phone, which makes the choice ask for one. `cancel`
    // closes that question.
    choose(order.reference, QStringLiteral("Enviar por WhatsApp"), cancel);
    EXPECT_TRUE(links.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    // The file is looked for on disk as well, because `opened` alone would miss a PDF that was
    // written but not launched.
    EXPECT_FALSE(QFile::exists(documents.path() + QStringLiteral("/Tavrin/Facturas/Factura_") +
                               order.reference + QStringLiteral(".pdf")));
    EXPECT_TRUE(newestToast().isEmpty());

    // The same order is sent again, so the cancelled attempt must not have blocked it. Return
    // submits the number, and 3322-1100 becomes 50433221100 in the link.
    choose(order.reference, QStringLiteral("Enviar por WhatsApp"), [](AppModalOverlay* overlay) {
        auto* field = overlay->findChild<QLineEdit*>();
        QTest::keyClicks(field, QStringLiteral("3322-1100"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    ASSERT_TRUE(toastSays(QStringLiteral("WhatsApp abierto · adjuntá el PDF")));
    ASSERT_EQ(links.size(), 1);
    EXPECT_TRUE(links.first().toString().contains(QStringLiteral("50433221100")));
}

TEST_F(PurchaseOrderDocuments, ALinkThatCannotOpenSaysSo) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    const qint64 sol =
        addSupplier(QStringLiteral("Distribuidora Sol"), QStringLiteral("9876-5432"));
    const PurchaseOrder order =
        addOrder(QStringLiteral("A1"), 3, 12, sol, QStringLiteral("Distribuidora Sol"));
    // Replaces the opener the fixture installed, so the link counts as not opened. The fixture's
    // destructor clears it, so it does not reach the next test.
    WhatsApp::setOpener([](const QUrl&) { return false; });
    showPage();
    choose(order.reference, QStringLiteral("Enviar por WhatsApp"));
    EXPECT_TRUE(toastSays(QStringLiteral("No se pudo abrir WhatsApp")));
}

// The halves tell this rounding from rounding to the even number, which would give 2, 0 and 10 for
// 2.5, 0.5 and 10.5. 2.49 shows that less than a half goes down.
TEST(PurchaseOrderDocument, QuantitiesRoundHalvesUp) {
    for (const auto& [qty, shown] : QList<std::pair<double, QString>>{
             {2.5, "3"}, {2.49, "2"}, {0.5, "1"}, {3, "3"}, {10.5, "11"}})
        EXPECT_EQ(PurchaseOrderDocument::wholeQty(qty), shown) << qty;
}
