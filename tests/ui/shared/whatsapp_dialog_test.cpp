/*
 * Checks the path from a prepared message, through the dialog where it can be edited, to the link
 * handed to WhatsApp and the toast that reports the result. The fixture puts its own opener in
 * place of the real one, so links are collected in opened_ and accept_ decides whether opening
 * succeeds. A test first says with whenDialogOpens what to do in the dialog and then calls show(),
 * and by the time that returns the outcome can be read. The last test is about the icon alone.
 */
#include "kit_fixture.h"

#include "core/whatsapp.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/whatsapp_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/shared/theme/whatsapp_icon.h"

#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The closing line break leaves the cursor on a fresh line at the end of the text, so what is
// typed there starts a new line in the message.
const QString kPrepared = QStringLiteral("Hola Ana, le escribo de Cel Centro.\n");

class WhatsAppDialogTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        host_ = showHost(nullptr, 1100, 760);
        // The opener is shared by the whole program and this one points at the fixture, so
        // TearDown has to replace it before the fixture goes away.
        WhatsApp::setOpener([this](const QUrl& link) {
            opened_.append(link);
            return accept_;
        });
    }
    void TearDown() override {
        // This replacement holds no pointer to the test and reports failure without opening
        // anything.
        WhatsApp::setOpener([](const QUrl&) { return false; });
        KitTest::TearDown();
    }

    void show() {
        showWhatsAppDialog(host_, QStringLiteral("Ana"), kPrepared, QStringLiteral("9876-5432"),
                           QStringLiteral("Avisarle que su equipo está listo"));
    }

    // Gives an empty string when no toast is up, so a missing toast fails the comparison instead
    // of reading past the list.
    static QString lastToast() {
        const QList<ToastHost*> toasts = AppToast::live();
        return toasts.isEmpty() ? QString() : toasts.last()->message();
    }

    QWidget* host_ = nullptr;
    QList<QUrl> opened_;
    bool accept_ = true;
};

TEST_F(WhatsAppDialogTest, OpensTheChatWithTheEditedText) {
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<AppDialog*>(overlay);
        EXPECT_EQ(dialog->card()->width(), 560);
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Abrir WhatsApp"));
        EXPECT_EQ(dialog->closeButton()->text(), QStringLiteral("Cancelar"));
        auto* field = dialog->findChild<QPlainTextEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->toPlainText(), kPrepared);
        field->setFocus();
        // Ctrl+End moves behind the prepared text; without it the typed words could land in front.
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("¿Viene hoy?"));
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    show();
    ASSERT_EQ(opened_.size(), 1);
    // The number loses its dash and gains 504 in front: 9876-5432 becomes 50498765432. The text is
    // percent-encoded as UTF-8, so the line break is %0A and the opening question mark is %C2%BF.
    EXPECT_EQ(opened_.first().toEncoded(),
              "https://wa.me/50498765432?text=Hola%20Ana%2C%20le%20escribo%20de%20Cel%20Centro."
              "%0A%C2%BFViene%20hoy%3F");
    EXPECT_EQ(lastToast(), QStringLiteral("WhatsApp abierto con el mensaje listo."));
}

TEST_F(WhatsAppDialogTest, CancelOpensNothingAndRefusalSaysSo) {
    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->closeButton(), Qt::LeftButton);
    });
    show();
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_TRUE(AppToast::live().isEmpty()) << "cancelling shows no toast";

    // The opener still records the link but now answers false, so one link is expected together
    // with the failure toast.
    accept_ = false;
    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    show();
    EXPECT_EQ(opened_.size(), 1);
    EXPECT_EQ(lastToast(), QStringLiteral("No se pudo abrir WhatsApp. Revisá el teléfono del "
                                          "cliente o instalá WhatsApp en este equipo."));
}

TEST_F(WhatsAppDialogTest, PageClosedWhileTheChatOpensGetsNoToast) {
    QWidget* window = showHost(nullptr, 900, 700);
    auto* page = new QWidget(window);
    WhatsApp::setOpener([page](const QUrl&) {
        // Deletes the page the dialog was asked for while the dialog is still waiting for the
        // opener's answer. Although the opener reports success, nothing may touch the page
        // afterwards, and no toast is shown.
        delete page;
        return true;
    });
    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    showWhatsAppDialog(page, QStringLiteral("Ana"), kPrepared, QStringLiteral("9876-5432"),
                       QStringLiteral("Cobrar por WhatsApp"));
    EXPECT_TRUE(AppToast::live().isEmpty());
}

TEST_F(WhatsAppDialogTest, MessageFieldGrowsFromSevenToElevenLines) {
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* field = overlay->findChild<QPlainTextEdit*>();
        const int seven = field->height();
        field->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"));
        const int nine = field->height();
        field->setPlainText(QString(QStringLiteral("línea\n")).repeated(30));
        const int most = field->height();
        EXPECT_GT(nine, seven);
        EXPECT_GT(most, nine);
        // Twelve line breaks make thirteen lines, still over the limit, so the height must equal
        // the one measured with thirty.
        field->setPlainText(QString(QStringLiteral("línea\n")).repeated(12));
        EXPECT_EQ(field->height(), most) << "eleven lines at most; the rest scrolls";
        overlay->reject();
    });
    show();
}

TEST_F(WhatsAppDialogTest, IconFillsItsMarkInItsColour) {
    WhatsAppIcon icon(26);
    EXPECT_EQ(icon.size(), QSize(26, 26));
    EXPECT_EQ(icon.color(), QColor(0x25, 0xD3, 0x66));
    EXPECT_EQ(WhatsAppIcon::mark().boundingRect(), QRectF(2, 2, 20, 20));
    icon.setColor(Qt::white);
    const QImage picture = icon.grab().toImage();
    // Both probes lie on the middle column of the 26-pixel icon: three pixels down is on the ring,
    // six is already past it.
    EXPECT_EQ(picture.pixelColor(13, 3), QColor(Qt::white)) << "the bubble's ring is filled";
    EXPECT_NE(picture.pixelColor(13, 6), QColor(Qt::white)) << "inside the ring is empty";
}

}  // namespace
