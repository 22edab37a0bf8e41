/*
 * Drives the transfers page through its exchange of documents: acknowledgements and shipments
 * coming in, documents being refused, and documents saved to a file. The texts come from the
 * helpers of TransfersTest or from TransferRepository and pass through the real dialogs, with just
 * the file chooser and the file manager replaced. Data is prepared before showPage; after that,
 * receive or inDetail acts on the page, and waitUntil and settle let it come to rest before its
 * rows are read.
 */
#include "transfers_fixture.h"

#include "core/whatsapp_messages.h"
#include "data/stock/transfer_document.h"
#include "data/stock/transfer_repository.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/transfers/transfer_detail_dialog.h"
#include "ui/transfers/transfer_file_saver.h"
#include "ui/transfers/transfers_page.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>

namespace {

// How a document reaches the "Recibir archivo" dialog.
enum class Arrival { pasted, file };

// Adds a stock of A1 and F1 for the transfers to draw on, and keeps the paths handed to the file
// manager.
class TransfersDocumentsTest : public TransfersTest {
protected:
    void SetUp() override {
        // The base goes first, so the products are added once the company is registered and a user
        // is signed in.
        TransfersTest::SetUp();
        addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 100, 10);
        addProduct(QStringLiteral("F1"), QStringLiteral("Frijol"), 50, 20);
        TransferFileSaver::setRevealer([this](const QString& path) { revealed << path; });
    }
    void TearDown() override {
        // The callbacks may refer to this fixture or to a test's locals, so they are cleared
        // before the base takes the page down.
        FileChooser::answerForTesting({});
        TransferFileSaver::setRevealer({});
        TransfersTest::TearDown();
    }

    // Presses "Recibir archivo" and hands `content` over as it arrives;
    // `then` runs on the next dialog over the page, if given.
    void receive(const QString& content, Arrival arrival,
                 std::function<void(AppModalOverlay*)> then = {}) {
        const QString path = company.data().filePath(QStringLiteral("recibido.tavrinenvio"));
        // The QFile lives in this block, so the content is flushed and the file closed before the
        // dialog reads it. A failed open ends receive() but not the test that called it.
        if (arrival == Arrival::file) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content.toUtf8());
        }
        // An empty path is what tells receiveDocument to paste the content instead of browsing for
        // a file.
        receiveDocument(content, arrival == Arrival::file ? path : QString(), std::move(then));
    }

    // Doubles as the sign that a save has finished, so a test takes its entry out before waiting
    // for another.
    QStringList revealed;
};

// Whether a label of the dialog shows the sentence with room for all its lines.
bool shownWhole(QWidget* dialog, const QString& sentence) {
    // Label texts may be rich text, so each is turned into plain text before the search. The first
    // visible label with the sentence decides, and finding none counts as not shown.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->isVisible() ||
            !QTextDocumentFragment::fromHtml(label->text()).toPlainText().contains(sentence))
            continue;
        // With word wrap on, a label lower than its height for this width would cut off the last
        // lines.
        return label->wordWrap() && label->height() >= label->heightForWidth(label->width());
    }
    return false;
}

}  // namespace

TEST_F(TransfersDocumentsTest, AnAcknowledgementIsAppliedPastedAmidChatLinesOrFromItsFile) {
    for (const Arrival arrival : {Arrival::pasted, Arrival::file}) {
        SCOPED_TRACE(arrival == Arrival::pasted ? "pasted" : "file");
        // Of 3 A1 sent 2 arrive, so 1 is missing; both F1 arrive, with 0.5 broken. Those are the
        // two articles with a difference that the notice counts.
        const QList<SeedLine> arrived{{"A1", 3, 2}, {"F1", 2, 2, 0.5}};
        const TransferRow sent = sentOut(arrived);
        const QString document = receiptText(sent, arrived);
        // The file holds the bare document. The pasted text is the whole chat message with other
        // people's lines around it, so the document has to be found inside.
        const QString content = arrival == Arrival::file
                                    ? document
                                    : QStringLiteral("[10:31] Marta: ya llegó\n") +
                                          WhatsAppMessages::acuseTraslado(
                                              document, {{"Arroz", 3, 2, 0}, {"Frijol", 2, 2, 0.5}},
                                              kBranch, sent.reference) +
                                          QStringLiteral("\n[10:32] Marta: avisame");
        showPage();
        receive(content, arrival);
        const QString toast = "Acuse de " + sent.reference + " registrado: ya sabés qué llegó.";
        ASSERT_TRUE(waitUntil([&] { return newestToast() == toast; }))
            << newestToast().toStdString();
        ASSERT_TRUE(settle());
        EXPECT_EQ(cellText(sent.reference, "Estado"), "Recibido");

        std::optional<TransferNotice> notice;
        QString texts;
        ASSERT_TRUE(inDetail(sent.reference, [&](TransferDetailDialog* detail) {
            // Copied out while the dialog is open, because the checks run after it has closed.
            notice = detail->notice();
            texts = visibleTexts(detail);
            detail->close();
        }));
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->text.startsWith("Llegó con diferencia en 2 artículo(s)"));
        EXPECT_TRUE(texts.contains("faltó 1"));
        EXPECT_TRUE(texts.contains("0.50 quebrado"));
        // The next pass builds its own page. With host back at null, TearDown has nothing left to
        // delete after the last pass.
        delete host;
        host = nullptr;
    }
}

TEST_F(TransfersDocumentsTest, AShipmentWithAProductNamedAcuseIsRecordedAndOpensItsDetail) {
    // The product's name puts "acuse" in quotes into a shipment, the same word that marks an
    // acknowledgement's type. Telling the two apart by searching the text would take this shipment
    // for an acknowledgement.
    addProduct(QStringLiteral("AC1"), QStringLiteral("acuse"), 5, 4);
    const QString shipment = shipmentText(QStringLiteral("NOR-00007"), {{"AC1", 2}, {"A1", 1}});
    ASSERT_TRUE(shipment.contains("\"acuse\""));
    showPage();
    std::optional<TransferNotice> notice;
    QStringList buttons;
    QString toastMeanwhile;
    // The toast is read while the dialog is up. If something other than the detail opens, it is
    // closed too, notice stays empty and the wait below fails.
    receive(shipment, Arrival::pasted, [&](AppModalOverlay* dialog) {
        toastMeanwhile = newestToast();
        if (auto* detail = qobject_cast<TransferDetailDialog*>(dialog)) {
            notice = detail->notice();
            buttons = buttonTexts(detail);
        }
        dialog->close();
    });
    ASSERT_TRUE(waitUntil([&] { return notice.has_value(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toastMeanwhile,
              "Traslado NOR-00007 anotado. Contá la mercadería y confirmá qué llegó.");
    EXPECT_EQ(notice->role, AppColorRole::warning);
    EXPECT_TRUE(notice->text.startsWith("Todavía no entró al inventario."));
    EXPECT_EQ(buttons, QStringList{"Contar y confirmar lo que llegó"});
    EXPECT_EQ(cellText("NOR-00007", "Movimiento"), "Entrada");
    // Still the 5 it was added with, not 7: the 2 shipped count after the receipt is confirmed.
    EXPECT_EQ(stockOf("AC1"), 5) << "recording a shipment moves no stock";
}

TEST_F(TransfersDocumentsTest, ARefusedDocumentIsToldUnderNoSePudoRecibirWithItsSentence) {
    // Serves two cases: its export is this branch's own shipment, and its receipt becomes one for
    // an unknown transfer once the reference is swapped.
    const TransferRow gone = sentOut({{"A1", 1}});
    const struct {
        const char* what;
        QString content;
        QString sentence;
    } cases[] = {
        {"a shipment without lines", shipmentText(QStringLiteral("NOR-00001"), {}),
         QStringLiteral("El traslado viene vacío.")},
        {"this branch's own shipment", TransferRepository().exportDocument(gone.id, kHere),
         "El traslado " + gone.reference +
             " lo mandaste vos desde esta sucursal. Lo recibe la sucursal a la que va, no la que "
             "lo despachó."},
        {"a reference of three blanks",
         shipmentText(QStringLiteral("NOR-00001"), {{"A1", 1}})
             .replace(QStringLiteral("NOR-00001"), QStringLiteral("   ")),
         QStringLiteral("El archivo no trae el número del traslado.")},
        {"an acknowledgement of nothing sent from here",
         receiptText(gone, {}).replace(gone.reference, QStringLiteral("ZZZ-99999")),
         QStringLiteral("Acá no hay ningún traslado ZZZ-99999 que vos hayas mandado.")},
    };
    showPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, to show that a refusal leaves no transfer behind.
        const qint64 before = page->transfers().size();
        QString told;
        bool whole = false;
        receive(c.content, Arrival::pasted, [&](AppModalOverlay* dialog) {
            // Both are taken inside the handler, as the label's size and visibility count while
            // the dialog is on screen.
            told = visibleTexts(dialog);
            whole = shownWhole(dialog, c.sentence);
            dialog->close();
        });
        // told starts empty in each pass, so text in it means that the refusal dialog has opened.
        ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(told.startsWith("No se pudo recibir")) << told.toStdString();
        EXPECT_TRUE(told.contains(c.sentence)) << told.toStdString();
        EXPECT_TRUE(whole) << "the sentence is cut";
        EXPECT_EQ(page->transfers().size(), before);
    }
}

TEST_F(TransfersDocumentsTest, EachDocumentIsSavedWhereTheUserSaysAndShownInTheFileManager) {
    const TransferRow away = sentOut({{"A1", 2}});
    const TransferRow here = receivedIn(QStringLiteral("NOR-00003"), {{"F1", 2, 1}});
    // Each transfer offers the document its side has to send: the shipment for what went out, the
    // acknowledgement for what came in. The expected texts are exported up front and later
    // compared with the files.
    const struct {
        TransferRow transfer;
        const char* button;
        QString title;
        QString fileName;
        QString document;
    } cases[] = {
        {away, "Mandar el archivo a la otra sucursal", "Mandar el traslado " + away.reference,
         away.reference + ".tavrinenvio", TransferRepository().exportDocument(away.id, kHere)},
        {here, "Mandarles el acuse como archivo", "Acuse de NOR-00003", "NOR-00003.tavrinacuse",
         TransferRepository().exportReceipt(here.id, false)},
    };
    showPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const QString path = company.data().filePath(c.fileName);
        QString asked;
        // Refers to locals of this pass, so it has to be replaced before a chooser opens later.
        // The next pass does that, and so does the cancelled save after the loop.
        FileChooser::answerForTesting([&](const QString& title) {
            asked = title;
            // The detail is closed before the save dialog.
            EXPECT_FALSE(qobject_cast<TransferDetailDialog*>(QApplication::activeModalWidget()));
            return path;
        });
        ASSERT_TRUE(inDetail(c.transfer.reference,
                             [&](TransferDetailDialog* detail) { press(detail, c.button); }));
        ASSERT_TRUE(waitUntil([&] { return !revealed.isEmpty(); }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(asked, c.title);
        // Taking the entry out makes the next pass wait for its own save, and leaves the list
        // empty for the cancel check at the end.
        EXPECT_EQ(revealed.takeLast(), path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), c.document);
    }

    // Cancelling the save dialog writes and shows nothing.
    FileChooser::answerForTesting([](const QString&) { return QString(); });
    // Set after press() returns, so it shows that the handler ran to its end and was not left
    // hanging in a dialog.
    bool closed = false;
    ASSERT_TRUE(inDetail(away.reference, [&](TransferDetailDialog* detail) {
        press(detail, "Mandar el archivo a la otra sucursal");
        closed = true;
    }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(closed);
    EXPECT_TRUE(revealed.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
