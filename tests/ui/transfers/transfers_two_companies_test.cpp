/*
 * Sends stock from one company to another and checks both ends of the trip by driving the
 * transfers page as a user would. A dispatch goes through dispatchThroughThePage(), then workIn()
 * tears the window down and opens the other company, so each side is judged by what its own page,
 * toasts and stock show. One test delivers on the same PC and carries the receipt back as a
 * WhatsApp text; the other carries the shipment in a file. Links and revealed paths are caught by
 * hooks set in SetUp(), which TearDown() clears because they point at the fixture.
 */
#include "transfers_fixture.h"

#include "core/whatsapp.h"
#include "data/stock/transfer_repository.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/text/app_label.h"
#include "ui/transfers/new_transfer_line_row.h"
#include "ui/transfers/new_transfer_page.h"
#include "ui/transfers/receive_dialog.h"
#include "ui/transfers/transfer_detail_dialog.h"
#include "ui/transfers/transfer_file_saver.h"
#include "ui/transfers/transfer_phone_dialog.h"
#include "ui/transfers/transfers_page.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Two companies of one business on this PC: "Bodega Central", open first,
// and "Sucursal Norte", registered beside it.
class TransfersTwoCompaniesTest : public TransfersTest {
protected:
    // In this fixture's addProduct() the third argument is the stock on hand: Arroz starts at 100
    // and Frijol at 50, the figures the later stock checks count down from.
    void SetUp() override {
        TransfersTest::SetUp();
        addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 100, 10);
        addProduct(QStringLiteral("F1"), QStringLiteral("Frijol"), 50, 20);
        // Read while the first company is still the open one, so workIn(central) can find the way
        // back later.
        central = here();
        norte = registerBranch(kBranch);
        TransferFileSaver::setRevealer([this](const QString& path) { revealed << path; });
        WhatsApp::setOpener([this](const QUrl& link) {
            links << link;
            // Reports the link as opened, so the page carries on as after a successful launch.
            return true;
        });
    }
    // The hooks outlive a test and hold `this`, and the chooser's answer may refer to locals of a
    // test body that has ended, so they are emptied before the base class takes the fixture down.
    void TearDown() override {
        FileChooser::answerForTesting({});
        TransferFileSaver::setRevealer({});
        WhatsApp::setOpener({});
        TransfersTest::TearDown();
    }

    // Leaves the page of the company open now and opens `company` with its page.
    void workIn(const Company& company) {
        // The old window goes before the switch, so none of its widgets is still at work when
        // another company is open. Both pointers are cleared because they are stale until
        // showPage() runs.
        delete host;
        host = nullptr;
        page = nullptr;
        closeAllWindows();
        switchTo(company);
        showPage();
    }

    // What the WhatsApp link carries as its text.
    static QString messageOf(const QUrl& link) {
        // The encoded form is cut first and decoded once afterwards, so an escaped `&` or line
        // break inside the message can't be taken for part of the link. The 6 is the length of
        // "?text=", and the text must be the last thing in the link.
        const QByteArray encoded = link.toEncoded();
        return QUrl::fromPercentEncoding(encoded.mid(encoded.indexOf("?text=") + 6));
    }

    // Puts a transfer together on "Nuevo traslado" and dispatches it to
    // `destination` (an entry of the list); a `typedBranch` is named in its
    // field. Answers the toast the dispatch left and the new reference.
    std::pair<QString, QString> dispatchThroughThePage(const QString& destination,
                                                       const QList<SeedLine>& lines,
                                                       const QString& typedBranch = {}) {
        press(page, "Nuevo traslado");
        NewTransferPage* next = page->newTransferPage();
        if (!next) {
            // ASSERT macros need a void function, so a failure is recorded by hand and an empty
            // pair returned; the callers assert that the reference isn't empty.
            ADD_FAILURE() << "no new-transfer page";
            return {};
        }
        EXPECT_TRUE(waitUntil([next] { return !next->loading(); }));
        // Matching by the start lets an entry carry more text after the company's name. findText()
        // gives -1 when nothing matches.
        const int entry = next->destinationBox()->findText(destination, Qt::MatchStartsWith);
        EXPECT_GE(entry, 0) << destination.toStdString();
        next->destinationBox()->setCurrentIndex(entry);
        if (!typedBranch.isEmpty())
            QTest::keyClicks(next->branchField(), typedBranch);
        for (const SeedLine& line : lines) {
            NewTransferLineRow* row = next->rowOf(line.code);
            if (!row) {
                ADD_FAILURE() << "no row " << line.code.toStdString();
                return {};
            }
            QTest::keyClicks(row->quantityField(), QString::number(line.qty));
        }
        // Set up before the click, because the confirmation has to be answered while the dispatch
        // is waiting on it.
        whenDialogOpens([](AppModalOverlay* question) { press(question, "Despachar"); });
        QTest::mouseClick(next->sendButton(), Qt::LeftButton);
        // The new-transfer page going away is the sign that the dispatch went through.
        EXPECT_TRUE(waitUntil([this] { return page->newTransferPage() == nullptr; }));
        // Taken before settle(), so it is the toast of the dispatch and not a later one.
        const QString toast = newestToast();
        EXPECT_TRUE(settle());
        return {toast,
                page->transfers().isEmpty() ? QString() : page->transfers().first().reference};
    }

    Company central;
    Company norte;
    QStringList revealed;
    QList<QUrl> links;
};

}  // namespace

TEST_F(TransfersTwoCompaniesTest, AShipmentDeliveredOnThisPcIsCountedThereAndAcknowledgedBack) {
    showPage();
    const auto [said, reference] = dispatchThroughThePage(kBranch, {{"A1", 3}, {"F1", 2}});
    ASSERT_FALSE(reference.isEmpty());
    EXPECT_EQ(said, "Traslado " + reference +
                        " despachado. En \"Sucursal Norte\" ya les aparece para recibir.");
    EXPECT_EQ(stockOf("A1"), 97);
    EXPECT_EQ(cellText(reference, "Estado"), "En camino");

    // At Sucursal Norte the shipment is already there, still to count.
    workIn(norte);
    EXPECT_EQ(cellText(reference, "Estado"), "En camino");
    EXPECT_EQ(cellText(reference, "Movimiento"), "Entrada");
    // Kept outside the handlers, since the dialogs they are read from are gone by the time the
    // checks run.
    std::optional<TransferNotice> notice;
    QString warning, toast;
    ASSERT_TRUE(inDetail(reference, [&](TransferDetailDialog* detail) {
        notice = detail->notice();
        // `detail` is passed along because the dialog awaited here opens on top of it.
        whenDialogOpens(
            [&](AppModalOverlay* overlay) {
                auto* receive = qobject_cast<ReceiveDialog*>(overlay);
                ASSERT_TRUE(receive);
                // Of the 3 sent, 2 arrived and 0.5 of those is broken: 3 - 2 = 1 is missing and 2
                // - 0.5 = 1.5 is fit for the stock. F1 is left untouched and counts as the 2 that
                // were sent.
                receive->receivedField("A1")->setText(QStringLiteral("2"));
                receive->damagedField("A1")->setText(QStringLiteral("0.5"));
                settleLayouts();
                warning = receive->warningBox()->textLabel()->fullText();
                press(receive, "Confirmar y meter al inventario");
            },
            detail);
        press(detail, "Contar y confirmar lo que llegó");
    }));
    // The toast is stored inside the wait, so the exact text that ended it is what gets compared
    // below, even if the toast has gone by then.
    ASSERT_TRUE(waitUntil([&] {
        toast = newestToast();
        return toast.startsWith("Recibido");
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->role, AppColorRole::warning);
    EXPECT_TRUE(notice->text.startsWith("Todavía no entró al inventario."));
    EXPECT_TRUE(warning.contains("Faltan 1 unidad(es): salieron y no llegaron."))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains("0.50 llegó quebrado: NO entra al inventario."))
        << warning.toStdString();
    EXPECT_EQ(toast, "Recibido con diferencia. Quedó anotada en el traslado.");
    EXPECT_EQ(cellText(reference, "Estado"), "Recibido");
    EXPECT_EQ(stockOf("A1"), 1.5) << "what arrived whole enters the stock";
    EXPECT_EQ(stockOf("F1"), 2);

    // Norte tells the Bodega by WhatsApp what arrived.
    ASSERT_TRUE(inDetail(reference, [&](TransferDetailDialog* detail) {
        whenDialogOpens(
            [&](AppModalOverlay* phone) {
                static_cast<TransferPhoneDialog*>(phone)->field()->setText(
                    QStringLiteral("9876-5432"));
                press(phone, "Abrir WhatsApp");
            },
            detail);
        press(detail, "Avisarles por WhatsApp qué llegó");
    }));
    // The opener from SetUp() fills `links`; first() below needs at least one.
    ASSERT_TRUE(waitUntil([&] { return !links.isEmpty(); }));
    ASSERT_TRUE(settle());
    const QString message = messageOf(links.first());
    EXPECT_TRUE(message.contains(reference)) << message.toStdString();

    // Back at the Bodega the message is pasted with the chat around it.
    workIn(central);
    // Chat lines before and after the message check that the acknowledgement is found inside other
    // text.
    receiveDocument(QStringLiteral("[11:02] Norte: ya lo contamos\n") + message +
                    QStringLiteral("\n[11:03] Norte: cualquier cosa me avisás"));
    ASSERT_TRUE(waitUntil([&] {
        return newestToast() == "Acuse de " + reference + " registrado: ya sabés qué llegó.";
    })) << newestToast().toStdString();
    ASSERT_TRUE(settle());
    EXPECT_EQ(cellText(reference, "Estado"), "Recibido");
    QString texts;
    ASSERT_TRUE(inDetail(reference, [&](TransferDetailDialog* detail) {
        notice = detail->notice();
        texts = visibleTexts(detail);
        detail->close();
    }));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->text.startsWith("Llegó con diferencia en 1 artículo(s)"))
        << notice->text.toStdString();
    EXPECT_TRUE(texts.contains("faltó 1"));
    EXPECT_TRUE(texts.contains("0.50 quebrado"));
    // The 3 units left at dispatch, 100 - 3 = 97; neither the missing unit nor the broken half
    // comes back.
    EXPECT_EQ(stockOf("A1"), 97) << "the acknowledgement moves no stock";
}

TEST_F(TransfersTwoCompaniesTest, AShipmentFileWrittenHereIsOpenedAtTheBranch) {
    showPage();
    QString written;
    // The last word of the title is the reference, so the answer doubles as a check that the title
    // names it. `written` is filled during the dispatch, when the page asks where to save.
    FileChooser::answerForTesting([&](const QString& title) {
        // "Mandar el traslado REF": saved under the name it suggests.
        written = company.data().filePath(title.section(u' ', -1) + QStringLiteral(".tavrinenvio"));
        return written;
    });
    const auto [said, reference] = dispatchThroughThePage(
        QStringLiteral("Otra sucursal (otra ciudad)..."), {{"F1", 4}}, kBranch);
    ASSERT_FALSE(reference.isEmpty()) << said.toStdString();
    EXPECT_EQ(written, company.data().filePath(reference + ".tavrinenvio"));
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_EQ(revealed, QStringList{written});
    EXPECT_EQ(stockOf("F1"), 46);

    workIn(norte);
    // The typed name equals that of a company on this PC, yet the "otra ciudad" entry delivers by
    // file alone, so its list is still empty.
    EXPECT_TRUE(page->transfers().isEmpty()) << "nothing was delivered into the branch's file";
    std::optional<TransferNotice> notice;
    QStringList buttons;
    // The handler closes whichever dialog comes, but reads only a transfer detail; `notice` stays
    // empty until one has been seen, which is what the wait below relies on.
    receiveDocument({}, written, [&](AppModalOverlay* dialog) {
        if (auto* detail = qobject_cast<TransferDetailDialog*>(dialog)) {
            notice = detail->notice();
            buttons = buttonTexts(detail);
        }
        dialog->close();
    });
    ASSERT_TRUE(waitUntil([&] { return notice.has_value(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(newestToast(),
              "Traslado " + reference + " anotado. Contá la mercadería y confirmá qué llegó.");
    EXPECT_EQ(notice->role, AppColorRole::warning);
    // Comparing the whole list also proves that the detail offers no other button at this stage.
    EXPECT_EQ(buttons, QStringList{"Contar y confirmar lo que llegó"});
    EXPECT_EQ(cellText(reference, "Estado"), "En camino");
}
