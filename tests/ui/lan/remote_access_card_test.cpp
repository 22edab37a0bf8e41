/*
 * Drives the remote access card with a scripted firewall in place of the system's, so that a test
 * decides whether an address is accepted or refused. The fixture installs that firewall before
 * each test and takes it out afterwards. A test acts on the card, waits for `busy()` to fall, and
 * then compares the newest toast with the list of authorised addresses. One test types in the
 * dialog, one calls the card directly, and the last checks that the dialog fits at each gallery
 * size.
 */
#include "ui/lan/remote_access_card.h"
#include "support/layout_check.h"

#include "core/global_store.h"
#include "platform/linux_firewall.h"
#include "support/temp_data_dir.h"
#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/text/app_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Linux's own texts, with a firewall tool whose answer the test decides.
class ScriptedFirewall : public LinuxFirewall {
public:
    std::optional<QString> permitir(const QString&, int) override { return refusal; }
    std::optional<QString> quitar(const QString&) override { return refusal; }
    QString notaManual(const QString& address, int port) const override {
        return notaPara(QString(), address, port);
    }
    // No value means the tool accepted; a text is its refusal. It is read at each call, so a test
    // can change it between two operations on the same card.
    std::optional<QString> refusal;
};

class RemoteAccessCardTest : public ::testing::Test {
protected:
    void SetUp() override { RemoteFirewall::use(&firewall); }
    void TearDown() override {
        // The windows go while the scripted firewall is still installed, and the pointer is
        // cleared before the member it points to is destroyed.
        closeAllWindows();
        RemoteFirewall::use(nullptr);
    }
    static QString texts(QWidget* widget) {
        QString all;
        // Hidden labels are skipped, so a text counts only once the card is really showing it.
        for (QLabel* label : widget->findChildren<QLabel*>())
            if (label->isVisible())
                all += label->text() + "\n";
        return all;
    }

    TempDataDir data;
    ScriptedFirewall firewall;
};

TEST_F(RemoteAccessCardTest, AuthorisingShowsWhatToAllowAndRemovingTakesItBack) {
    auto* card = new RemoteAccessCard;
    QVBoxLayout* column = nullptr;
    AppScroller* page = AppScroller::verticalPage(12, 0, column);
    column->addWidget(card);
    column->addStretch(1);
    showHost(page, 900, 700);
    // The card is drawn again when the VPN adapters have been looked up.
    EXPECT_TRUE(waitUntil([card] { return texts(card).contains("Ninguna todavía."); }));

    whenDialogOpens([](AppModalOverlay* dialog) {
        auto* field = dialog->findChild<QLineEdit*>("RemoteAddress");
        ASSERT_TRUE(field);
        // The spaces on both sides are deliberate: the address has to be listed without them.
        QTest::keyClicks(field, " 100.64.0.7 ");
        QTest::mouseClick(buttonWithText(dialog, "Autorizar"), Qt::LeftButton);
    });
    QTest::mouseClick(card->findChild<QPushButton*>("AuthoriseRemote"), Qt::LeftButton);
    // An idle card is not busy either, so the wait also asks for the address to be listed.
    EXPECT_TRUE(waitUntil([card] { return !card->busy() && !card->autorizadas().isEmpty(); }));
    EXPECT_EQ(card->autorizadas(), QStringList({"100.64.0.7"}));
    EXPECT_EQ(newestToast(), "Listo. Esa caja ya puede conectarse con el código de conexión.");
    auto* note = card->findChild<AppNoticeBox*>("FirewallNote");
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->textLabel()->text().contains(
        "permitir conexiones TCP que entren al puerto 7345 desde "
        "100.64.0.7"));
    // The toast stays where it was put when the window changes size; the
    // pictures are of the card.
    for (ToastHost* toast : AppToast::live())
        toast->dismiss();
    EXPECT_TRUE(waitUntil([] { return AppToast::live().isEmpty(); }));
    forEachGalleryShot([card](const QString& suffix, QSize size) {
        card->window()->resize(size);
        QTest::qWait(50);
        expectFitsAndSave(card->window(), galleryDir() + "/remote-access-card-" + suffix);
    });

    firewall.refusal = QStringLiteral("Windows no dio el permiso.");
    card->quitar("100.64.0.7");
    EXPECT_TRUE(waitUntil([card] { return !card->busy(); }));
    EXPECT_EQ(newestToast(), "Windows no dio el permiso.");
    // An address leaves the list only when the firewall has accepted its removal, so the two
    // cannot disagree.
    EXPECT_EQ(card->autorizadas(), QStringList({"100.64.0.7"})) << "unchanged after a refusal";

    firewall.refusal.reset();
    card->quitar("100.64.0.7");
    EXPECT_TRUE(waitUntil([card] { return !card->busy(); }));
    EXPECT_TRUE(card->autorizadas().isEmpty());
    EXPECT_EQ(GlobalStore::get("remote_allowed"), "");
}

TEST_F(RemoteAccessCardTest, AnInvalidAddressIsRefusedWithItsSentence) {
    auto* card = new RemoteAccessCard;
    showHost(card, 900, 700);
    // Three groups of digits instead of four. The scripted firewall has no refusal set here, so
    // the sentence in the toast cannot have come from it.
    card->autorizar("26.14.90");
    EXPECT_TRUE(waitUntil([card] { return !card->busy(); }));
    EXPECT_EQ(newestToast(), "Esa no es una dirección válida. Tiene que ser como 26.14.90.3");
    EXPECT_TRUE(card->autorizadas().isEmpty());
}

TEST_F(RemoteAccessCardTest, TheAuthoriseDialogFitsEveryGallerySize) {
    forEachGalleryShot([](const QString& suffix, QSize size) {
        auto* card = new RemoteAccessCard;
        showHost(card, size.width(), size.height());
        whenDialogOpens([suffix](AppModalOverlay* dialog) {
            QTest::qWait(100);
            expectFitsAndSave(dialog, galleryDir() + "/remote-access-authorise-" + suffix);
            // Rejecting closes the dialog without authorising anything, and the next size starts
            // with a new card.
            dialog->reject();
        });
        QTest::mouseClick(card->findChild<QPushButton*>("AuthoriseRemote"), Qt::LeftButton);
        closeAllWindows();
    });
}

}  // namespace
