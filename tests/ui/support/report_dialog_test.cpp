/*
 * Runs the support report dialog against a local service and checks what is sent, what stays
 * queued and when the WhatsApp chat is offered. SetUp() directs reports to that service and swaps
 * the WhatsApp opener for one that records links, so no chat is really opened. open() shows the
 * dialog and runs the test's steps inside it; the queue, the received requests and the recorded
 * links can still be checked after it closes. Steps that lead to a further dialog register its
 * handler before pressing send.
 */
#include "ui/support/report_dialog.h"

#include "core/whatsapp.h"
#include "support/loopback_service.h"
#include "support/report_queue.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "support/update_service.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_segmented.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

const QString kTooShort =
    QStringLiteral("Contanos un poco más: con una o dos frases no podemos reproducir el problema.");

// The picture is 700 pixels high, well over the 150 allowed for the preview, so the height check
// fails if the preview is not scaled down.
QByteArray somePng() {
    QImage image(1200, 700, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class ReportDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        UpdateService::instance().setEndpoint(server.endpoint());
        host = showHost(new QWidget, 1000, 760);
        // `whatsappWorks` is read when a link is opened, not here, so a test can still change it
        // after SetUp().
        WhatsApp::setOpener([this](const QUrl& link) {
            opened.append(link);
            return whatsappWorks;
        });
    }
    void TearDown() override {
        // The opener set in SetUp() points into this fixture, so it is replaced before the fixture
        // goes away.
        WhatsApp::setOpener([](const QUrl&) { return false; });
        closeAllWindows();
    }

    ReportDialog::Details details(ReportKind kind, bool withPicture) const {
        ReportDialog::Details c;
        c.kind = kind;
        c.screen = "Caja";
        // Without a picture the field stays empty, as if none had been taken.
        if (withPicture)
            c.screenshot = somePng();
        c.phone = "9876-5432";
        c.company = "Bodega La Ceiba";
        c.machine = "EQ-42";
        c.businessKind = "general";
        return c;
    }
    // Opens the dialog and runs `act` inside it; returns once it closed.
    void open(const ReportDialog::Details& c, std::function<void(ReportDialog*)> act) {
        ReportDialog dialog(host, c);
        // Registered before run(), which does not return until the dialog closes.
        whenDialogOpens([act](AppModalOverlay* overlay) {
            auto* report = qobject_cast<ReportDialog*>(overlay);
            ASSERT_TRUE(report);
            act(report);
            // An ASSERT that fails inside `act` only leaves `act`, so the dialog is still
            // dismissed here and run() can return.
            if (report->isVisible())
                report->reject();
        });
        dialog.run();
    }
    static void write(ReportDialog* dialog, const QString& text) {
        dialog->textField()->setFocus();
        // Selecting everything makes the typed text replace what an earlier attempt left.
        dialog->textField()->selectAll();
        QTest::keyClicks(dialog->textField(), text);
    }
    static void send(ReportDialog* dialog) {
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    }

    TempCompany company;
    LoopbackService server;
    QWidget* host = nullptr;
    QList<QUrl> opened;
    bool whatsappWorks = true;
};

TEST_F(ReportDialogTest, ShortTextsAreRefusedAndASentReportLeavesTheQueue) {
    server.answer(200, "{}");
    open(details(ReportKind::problem, true), [this](ReportDialog* dialog) {
        EXPECT_EQ(dialog->contactField()->text(), "9876-5432");
        EXPECT_TRUE(dialog->textField()->hasFocus());
        // Thirteen characters with the blanks but nine without them, and it is refused; the ten
        // typed further down are accepted. Blanks around the text therefore do not count towards
        // the minimum.
        write(dialog, "  123456789  ");
        send(dialog);
        EXPECT_EQ(newestToast(), kTooShort);
        EXPECT_TRUE(ReportQueue::pending().isEmpty()) << "nothing queued";
        EXPECT_TRUE(server.received().empty());

        write(dialog, "1234567890");
        // The phone was filled in beforehand; clearing it must send an empty contact rather than
        // the original number.
        dialog->contactField()->clear();
        send(dialog);
        // Checked right after the click, before the answer is handled: the button is disabled, so
        // a second press cannot send the report twice.
        EXPECT_TRUE(dialog->sending());
        EXPECT_EQ(dialog->actionButton()->text(), "Enviando...");
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
        EXPECT_TRUE(waitUntil([dialog] { return !dialog->isVisible(); }));
    });
    EXPECT_EQ(newestToast(), "Reporte enviado. Gracias: así se arreglan las cosas.");
    EXPECT_TRUE(ReportQueue::pending().isEmpty()) << "removed once the service took it";
    // Exactly one request: the text that was too short never reached the service.
    ASSERT_EQ(server.received().size(), 1u);
    const auto body = nlohmann::json::parse(server.received().front().body);
    EXPECT_EQ(body["texto"], "1234567890");
    EXPECT_EQ(body["contacto"], "");
    EXPECT_EQ(body["pantalla"], "Caja");
    EXPECT_TRUE(body.contains("captura"));
}

TEST_F(ReportDialogTest, TheScreenshotCardFollowsTheKindAndTheTick) {
    // Opened as a suggestion without a picture, the dialog has no screenshot card, and switching
    // to a problem does not offer one.
    open(details(ReportKind::suggestion, false), [](ReportDialog* dialog) {
        EXPECT_FALSE(dialog->screenshotCard());
        QTest::mouseClick(dialog->kindChoice()->segments().at(0), Qt::LeftButton);
        EXPECT_EQ(dialog->kind(), ReportKind::problem);
        EXPECT_FALSE(dialog->offersScreenshot()) << "no picture was taken for a suggestion";
    });
    // The error answer makes the send fail, which is what brings up the WhatsApp offer below.
    server.answer(500, "{}");
    open(details(ReportKind::problem, true), [this](ReportDialog* dialog) {
        ASSERT_TRUE(dialog->screenshotCard());
        EXPECT_TRUE(dialog->screenshotCard()->isVisible());
        EXPECT_TRUE(dialog->preview()->isVisible());
        EXPECT_LE(dialog->preview()->pixmap().height(), 150);
        // Segment 1 hides the card and segment 0, the problem, brings it back, so the picture
        // survives a change of kind.
        QTest::mouseClick(dialog->kindChoice()->segments().at(1), Qt::LeftButton);
        EXPECT_FALSE(dialog->screenshotCard()->isVisible());
        QTest::mouseClick(dialog->kindChoice()->segments().at(0), Qt::LeftButton);
        EXPECT_TRUE(dialog->screenshotCard()->isVisible());
        // Unticking hides the preview and also keeps the picture out of the queued report, which
        // is checked after the dialog closes.
        dialog->attachBox()->click();
        EXPECT_FALSE(dialog->preview()->isVisible());

        write(dialog, "Al cobrar con tarjeta se congela la pantalla");
        whenDialogOpens(
            [](AppModalOverlay* offer) {
                EXPECT_NE(buttonWithText(offer, "Mandarlo por WhatsApp"), nullptr);
                EXPECT_TRUE(offer->findChild<QLabel*>() != nullptr);
                QTest::mouseClick(buttonWithText(offer, "Mandarlo por WhatsApp"), Qt::LeftButton);
            },
            dialog);
        send(dialog);
        EXPECT_TRUE(waitUntil([dialog] { return !dialog->isVisible(); }))
            << "WhatsApp opened and there is no picture to attach";
    });
    const QList<SupportReport> queued = ReportQueue::pending();
    ASSERT_EQ(queued.size(), 1) << "a report handed to WhatsApp stays queued";
    EXPECT_FALSE(queued.front().hasScreenshot);
    // Looks for the file as well as the flag, so a picture left on disk would be noticed.
    EXPECT_FALSE(QFile::exists(ReportQueue::screenshotPath(queued.front().id)));
    ASSERT_EQ(opened.size(), 1);
    // The message is percent-encoded inside the link, so it is decoded fully before comparing.
    const QString text = QUrlQuery(opened.front()).queryItemValue("text", QUrl::FullyDecoded);
    EXPECT_TRUE(text.startsWith("*Problema en Tavrin*")) << text.toStdString();
}

// Nothing answers at this endpoint and the picture stays attached. Accepting the WhatsApp offer
// leads to a second dialog saying that the picture is missing from the chat and giving the path of
// the saved file.
TEST_F(ReportDialogTest, OfflineTheChatOfferPointsAtTheSavedPicture) {
    UpdateService::instance().setEndpoint(refusingEndpoint());
    // Declared outside open() so that the text gathered in the innermost dialog can be compared
    // with the queued report's path afterwards.
    QString infoText;
    open(details(ReportKind::problem, true), [this, &infoText](ReportDialog* dialog) {
        write(dialog, "No imprime el ticket de la venta");
        whenDialogOpens(
            [dialog, &infoText](AppModalOverlay* offer) {
                EXPECT_TRUE(offer->findChild<QWidget*>() != nullptr);
                // Registered while the offer is still open, because the click below is what brings
                // up the information dialog.
                whenDialogOpens(
                    [&infoText](AppModalOverlay* info) {
                        for (QLabel* label : info->findChildren<QLabel*>())
                            infoText += label->text() + "\n";
                        info->reject();
                    },
                    dialog);
                QTest::mouseClick(buttonWithText(offer, "Mandarlo por WhatsApp"), Qt::LeftButton);
            },
            dialog);
        send(dialog);
        EXPECT_TRUE(waitUntil([dialog] { return !dialog->isVisible(); }));
    });
    const QList<SupportReport> queued = ReportQueue::pending();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued.front().attempts, 0) << "the dialog's own try is not counted";
    EXPECT_TRUE(infoText.contains("Falta la captura"));
    EXPECT_TRUE(infoText.contains(ReportQueue::screenshotPath(queued.front().id)));
}

// Presses send twice with no connection. The first time the offer is declined, the second time
// WhatsApp fails to open; in both cases the dialog stays visible, and after declining the text is
// still there.
TEST_F(ReportDialogTest, KeepingItWaitingOrAFailedChatLeaveTheDialogOpen) {
    UpdateService::instance().setEndpoint(refusingEndpoint());
    whatsappWorks = false;
    open(details(ReportKind::suggestion, false), [this](ReportDialog* dialog) {
        write(dialog, "Que el ticket muestre el nombre del cajero");
        QString title;
        whenDialogOpens(
            [&title](AppModalOverlay* offer) {
                for (QLabel* label : offer->findChildren<QLabel*>())
                    title += label->text() + "\n";
                QTest::mouseClick(buttonWithText(offer, "Dejarlo en espera"), Qt::LeftButton);
            },
            dialog);
        send(dialog);
        // The title is filled before the offer's button is clicked, so the test also waits for
        // sending to end before looking at the dialog.
        EXPECT_TRUE(waitUntil([&title, dialog] { return !title.isEmpty() && !dialog->sending(); }));
        EXPECT_TRUE(title.contains("No hay internet ahora"));
        EXPECT_TRUE(title.contains("Se abre el chat de soporte con el texto ya escrito."));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->textField()->toPlainText(), "Que el ticket muestre el nombre del cajero");

        whenDialogOpens(
            [](AppModalOverlay* offer) {
                QTest::mouseClick(buttonWithText(offer, "Mandarlo por WhatsApp"), Qt::LeftButton);
            },
            dialog);
        send(dialog);
        EXPECT_TRUE(waitUntil([] {
            return newestToast() ==
                   "No se pudo abrir WhatsApp en este equipo. El reporte queda "
                   "en espera igual.";
        }));
        // Still open after the failed chat; open() dismisses it once these steps end.
        EXPECT_TRUE(dialog->isVisible());
    });
    EXPECT_EQ(ReportQueue::pending().size(), 2) << "each press queues a new report";
}

}  // namespace
