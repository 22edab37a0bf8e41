/*
 * Puts the receive dialogs on screen at each gallery size, in a state worth looking at, and passes
 * each window to expectFitsAndSave. The first two tests record one shipment through
 * ReceiveFixture, open the receive dialog over it again for each size, and close it unconfirmed so
 * that the next size finds the shipment still waiting. The third needs no shipment and shows
 * ReceiveDocumentDialog over an empty host. Each size ends in done(), which clears the host and
 * the windows before the next one.
 */
#include "receive_fixture.h"

#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/serial_numbers_dialog.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/transfers/receive_dialog.h"
#include "ui/transfers/receive_document_dialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// ReceiveFixture is the first base, so its constructor runs before that of ::testing::Test and its
// destructor after it.
class ReceiveGallery : public ReceiveFixture, public ::testing::Test {
protected:
    // Layouts are settled first, so that the fit is judged on final sizes.
    static void shoot(QWidget* window, const QString& name) {
        settleLayouts();
        expectFitsAndSave(window, galleryDir() + QStringLiteral("/transfers-") + name);
    }
    // host is a QPointer and turns null with this delete, so a later delete through it does
    // nothing.
    void done() {
        delete host;
        closeAllWindows();
    }
};

TEST_F(ReceiveGallery, ReceiveDialogWithItsWarning) {
    ship({{QStringLiteral("7501055300075"),
           QStringLiteral("Coca-Cola 600 ml retornable, caja de 24"), 48},
          {QStringLiteral("ARR-2"), QStringLiteral("Arroz Progreso 2 lb"), 30},
          {QStringLiteral("FRI-1"), QStringLiteral("Frijol rojo seda"), 2.5},
          {QStringLiteral("AZU-5"), QStringLiteral("Azúcar morena 5 lb"), 12},
          {QStringLiteral("ACE-1"), QStringLiteral("Aceite Clover 1 L"), 18},
          {QStringLiteral("JAB-3"), QStringLiteral("Jabón Xtra 3 barras"), 20},
          {QStringLiteral("SAL-1"), QStringLiteral("Sal de mesa 1 kg"), 10}});
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        inDialog(
            [&](ReceiveDialog& dialog) {
                // Two kinds of difference in one picture: 29 of 30 leaves one unit missing, and
                // 0.5 of the 2.5 of FRI-1 is damaged.
                retype(dialog.receivedField(QStringLiteral("ARR-2")), QStringLiteral("29"));
                retype(dialog.damagedField(QStringLiteral("FRI-1")), QStringLiteral("0.5"));
                dialog.noteField()->setText(QStringLiteral("La caja del frijol venía abierta"));
                shoot(&dialog, QStringLiteral("receive-") + suffix);
                dialog.close();
            },
            size.width(), size.height());
        done();
    });
    FileChooser::answerForTesting({});
}

TEST_F(ReceiveGallery, ReceiveDialogAskingForSerialNumbers) {
    // Of the two products shipped, TEL-A15 is the one marked has_serials, and it must be in the
    // catalog before the receipt is confirmed for its numbers to be asked.
    company.db().insert(
        "products",
        {{"code", "TEL-A15"}, {"name", "Samsung Galaxy A15 128 GB"}, {"has_serials", 1}});
    ship({{QStringLiteral("TEL-A15"), QStringLiteral("Samsung Galaxy A15 128 GB"), 3},
          {QStringLiteral("FUN-A15"), QStringLiteral("Funda Galaxy A15"), 10}});
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        inDialog(
            [&](ReceiveDialog& dialog) {
                // Registered before the click below, so that the handler is already waiting when
                // the serial dialog opens over this one.
                whenDialogOpens(
                    [&](AppModalOverlay* serials) {
                        auto* asked = static_cast<SerialNumbersDialog*>(serials);
                        QTest::keyClicks(asked->numbersField(), QStringLiteral("356789104512345"));
                        // Return enters the first number while the second stays in the field, so
                        // the picture shows both states against a quantity of three.
                        QTest::keyClick(asked->numbersField(), Qt::Key_Return);
                        QTest::keyClicks(asked->numbersField(), QStringLiteral("356789104512352"));
                        shoot(asked, QStringLiteral("receive-serials-") + suffix);
                        // Rejecting the numbers leaves the receipt unconfirmed, and the receive
                        // dialog is then closed by hand.
                        serials->reject();
                    },
                    &dialog);
                QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
                dialog.close();
            },
            size.width(), size.height());
        done();
    });
}

TEST_F(ReceiveGallery, ReceiveDocumentDialog) {
    // A file that is gone by the time it is read.
    FileChooser::answerForTesting(
        [](const QString&) { return QStringLiteral("/nonexistent/LAE-00007.tavrinenvio"); });
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        host = showHost(nullptr, size.width(), size.height());
        for (const bool pasted : {false, true}) {
            whenDialogOpens([&](AppModalOverlay* overlay) {
                auto* dialog = static_cast<ReceiveDocumentDialog*>(overlay);
                // The chooser answers with a path that does not exist, so browsing ends in the
                // dialog's refusal, which is what this picture is for.
                if (!pasted)
                    QTest::mouseClick(dialog->browseButton(), Qt::LeftButton);
                if (pasted)
                    dialog->pasteField()->setPlainText(QStringLiteral(
                        "Acuse del traslado LAE-00007\n--- Tavrin: copiá de aquí ---\n"
                        "{\"formato\":1,\"tipo\":\"acuse\",\"referencia\":\"LAE-00007\","
                        "\"lineas\":[{\"code\":\"ARR-2\",\"recibido\":29.0,\"quebrado\":0.0}]}\n"
                        "--- hasta aquí ---"));
                shoot(overlay, (pasted ? QStringLiteral("receive-document-pasted-")
                                       : QStringLiteral("receive-document-refused-")) +
                                   suffix);
                overlay->close();
            });
            ReceiveDocumentDialog::ask(host);
            // Drops a wait that did not fire, so that it cannot catch the dialog of the next pass.
            forgetDialogWaits();
        }
        done();
    });
    // The canned answer is shared state that outlives the test, so it is cleared for whichever
    // test runs next.
    FileChooser::answerForTesting({});
}
