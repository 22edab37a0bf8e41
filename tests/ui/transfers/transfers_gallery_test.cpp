/*
 * Renders the transfer screens to PNG files, in light and dark and at two window sizes, through a
 * helper that also checks that the contents fit. The set-up makes five transfers, no two alike in
 * both status and direction, so a shot can find its transfer by that pair. Each test hands a
 * callback to forEachShot, which sets the theme, runs the callback and then deletes the host
 * window. The callback therefore has to show a page of its own, and it should leave the transfers
 * as they were, since the four runs of a test share one company.
 */
#include "transfers_fixture.h"

#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/transfers/new_transfer_line_row.h"
#include "ui/transfers/new_transfer_page.h"
#include "ui/transfers/receive_dialog.h"
#include "ui/transfers/transfer_detail_dialog.h"
#include "ui/transfers/transfers_page.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QTest>

namespace {

class TransfersGallery : public TransfersTest {
protected:
    void SetUp() override {
        TransfersTest::SetUp();
        addProduct(QStringLiteral("7501055300075"), QStringLiteral("Coca-Cola 600 ml"), 240, 14);
        addProduct(QStringLiteral("ARR-2"), QStringLiteral("Arroz Progreso 2 lb"), 300, 18);
        addProduct(QStringLiteral("FRI-1"), QStringLiteral("Frijol rojo seda"), 80, 25);
        addProduct(QStringLiteral("JUG-NAR"), QStringLiteral("Jugo de naranja natural 1 L"), 40,
                   22);
        // Five days on the road is past the fourth, from which the pill and the notice turn red,
        // so this is the transfer behind the "late-out" shot.
        sentOut({{"7501055300075", 24}, {"ARR-2", 10}}, 5, kBranch,
                QStringLiteral("Va en la camioneta de Don Julio"));
        cancelledOut({{"FRI-1", 6}}, QStringLiteral("La camioneta no salió"), 9);
        // One transfer with both kinds of difference: 11 of the 12 ARR-2 arrived, so 1 is missing,
        // and the 2.5 FRI-1 arrived in full but with 0.5 damaged. JUG-NAR gives no received
        // amount, so all 6 count as arrived.
        receivedOut({{"ARR-2", 12, 11}, {"FRI-1", 2.5, 2.5, 0.5}, {"JUG-NAR", 6}}, 2);
        sentIn(QStringLiteral("NOR-00014"), {{"JUG-NAR", 12}, {"FRI-1", 4}}, 1);
        receivedIn(QStringLiteral("NOR-00011"), {{"ARR-2", 20, 18}, {"JUG-NAR", 3}}, 6);
    }

    // Light and dark, on the till's screen and on a narrow window.
    void forEachShot(const std::function<void(const QString& suffix, QSize size)>& shoot) {
        const struct {
            const char* name;
            QSize size;
        } sizes[] = {{"wide", {1366, 768}}, {"narrow", {480, 800}}};
        for (const bool dark : {false, true}) {
            applyKitTheme(dark);
            for (const auto& size : sizes) {
                SCOPED_TRACE(std::string(size.name) + (dark ? " dark" : " light"));
                shoot(QString::fromLatin1(size.name) +
                          (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")),
                      size.size);
                // The next run needs a page built under its own theme and size. Clearing the
                // pointer makes a later delete of the host harmless.
                delete host;
                host = nullptr;
                closeAllWindows();
            }
        }
        // The loop ends on dark, so the light theme is put back for whatever runs next in this
        // process.
        applyKitTheme(false);
    }

    // Layouts settle first because the fit is judged on final sizes. The first run of History, for
    // example, ends in "transfers-history-wide-light.png".
    static void save(QWidget* window, const QString& name) {
        settleLayouts();
        expectFitsAndSave(window, galleryDir() + QStringLiteral("/transfers-") + name);
    }

    // Needs a shown page with at least one transfer, because the failure path still returns the
    // first row so that the caller has something to refer to.
    const TransferRow& rowOf(const QString& status, bool out) {
        for (const TransferRow& row : page->transfers())
            if (row.status == status && row.isOut() == out)
                return row;
        ADD_FAILURE() << "no such transfer";
        return page->transfers().first();
    }
};

}  // namespace

TEST_F(TransfersGallery, History) {
    forEachShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        save(host, QStringLiteral("history-") + suffix);
    });
}

TEST_F(TransfersGallery, EmptyHistory) {
    // Done before a page is shown, so the very first read already finds no transfers.
    company.db().rawQuery(QStringLiteral("DELETE FROM transfers"));
    forEachShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        save(host, QStringLiteral("empty-") + suffix);
    });
}

TEST_F(TransfersGallery, DetailOfEachState) {
    const struct {
        const char* name;
        QString status;
        bool out;
    } states[] = {
        {"late-out", TransferRow::kSent, true},
        {"incoming", TransferRow::kSent, false},
        {"received-with-differences", TransferRow::kReceived, true},
        {"received-here", TransferRow::kReceived, false},
        {"cancelled", TransferRow::kCancelled, true},
    };
    forEachShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        for (const auto& state : states) {
            // A failed ASSERT returns from this callback only: the remaining states of this shot
            // are skipped, but the other sizes and themes still run.
            ASSERT_TRUE(inDetail(
                rowOf(state.status, state.out).reference, [&](TransferDetailDialog* detail) {
                    save(detail, QStringLiteral("detail-") + QString::fromLatin1(state.name) +
                                     u'-' + suffix);
                    detail->close();
                }));
        }
    });
}

TEST_F(TransfersGallery, PhoneDialog) {
    forEachShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        bool shot = false;
        ASSERT_TRUE(inDetail(rowOf(TransferRow::kReceived, false).reference,
                             [&](TransferDetailDialog* detail) {
                                 // Set up before the button is pressed, so that it is waiting when
                                 // the dialog opens. `detail` is copied because it is a parameter
                                 // of the outer callback and may be gone by then; the locals taken
                                 // by reference live on until the waits below are over.
                                 whenDialogOpens(
                                     [&, detail](AppModalOverlay* phone) {
                                         save(phone, QStringLiteral("phone-") + suffix);
                                         shot = true;
                                         phone->close();
                                         detail->close();
                                     },
                                     detail);
                                 press(detail, "Avisarles por WhatsApp qué llegó");
                             }));
        ASSERT_TRUE(waitUntil([&] { return shot; }));
        ASSERT_TRUE(settle());
    });
}

TEST_F(TransfersGallery, ReceiveDialogWithItsWarning) {
    forEachShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        bool shot = false;
        ASSERT_TRUE(
            inDetail(rowOf(TransferRow::kSent, false).reference, [&](TransferDetailDialog* detail) {
                whenDialogOpens(
                    [&](AppModalOverlay* overlay) {
                        auto* receive = static_cast<ReceiveDialog*>(overlay);
                        // NOR-00014 says 12 JUG-NAR and 4 FRI-1 were sent, so 10 received leaves 2
                        // missing and 1.5 are damaged, which brings up the warning. The dialog is
                        // closed without confirming, so the next run still finds the transfer as
                        // sent.
                        receive->receivedField("JUG-NAR")->setText("10");
                        receive->damagedField("FRI-1")->setText("1.5");
                        save(receive, QStringLiteral("page-receive-") + suffix);
                        shot = true;
                        receive->close();
                    },
                    detail);
                press(detail, "Contar y confirmar lo que llegó");
            }));
        ASSERT_TRUE(waitUntil([&] { return shot; }));
        ASSERT_TRUE(settle());
    });
}

TEST_F(TransfersGallery, ReceiveDocumentDialog) {
    forEachShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        bool shot = false;
        // No widget is named here because this dialog opens from the page itself, not over a
        // detail.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            save(overlay, QStringLiteral("page-receive-document-") + suffix);
            shot = true;
            overlay->close();
        });
        press(page, "Recibir archivo");
        ASSERT_TRUE(waitUntil([&] { return shot; }));
    });
}

TEST_F(TransfersGallery, NewTransferToARegisteredCompanyOrATypedBranch) {
    registerBranch(kBranch);
    forEachShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        press(page, "Nuevo traslado");
        NewTransferPage* next = page->newTransferPage();
        ASSERT_TRUE(next);
        // The product rows used below can be looked up only once the page has finished loading.
        ASSERT_TRUE(waitUntil([next] { return !next->loading(); }));
        QTest::keyClicks(next->rowOf("ARR-2")->quantityField(), "12");
        QTest::keyClicks(next->rowOf("FRI-1")->quantityField(), "2,5");
        save(host, QStringLiteral("page-new-registered-") + suffix);
        // The last entry of the box is the one for typing a branch by hand, so it is found by
        // position whatever number of companies is registered.
        next->destinationBox()->setCurrentIndex(next->destinationBox()->count() - 1);
        QTest::keyClicks(next->branchField(), "Sucursal La Ceiba");
        save(host, QStringLiteral("page-new-typed-") + suffix);
    });
}
