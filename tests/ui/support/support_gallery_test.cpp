// Renders the report dialog, its chat offer and the update notice in the light
// and dark themes, wide and phone, to PNG files in <build>/tests/gallery.
#include "support/layout_check.h"
#include "support/loopback_service.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "support/update_service.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/support/report_dialog.h"
#include "ui/support/update_notice.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A stand-in for the window behind the dialog: a few bands of colour.
QByteArray windowPicture() {
    QImage image(1366, 768, QImage::Format_RGB32);
    image.fill(QColor(245, 247, 250));
    QPainter painter(&image);
    painter.fillRect(0, 0, 240, 768, QColor(30, 41, 59));
    painter.fillRect(260, 20, 1080, 60, QColor(226, 232, 240));
    // Rows start at 110 and step by 70, so the last of the eight begins at 600 and ends at 654,
    // inside the 768 pixels of the picture.
    for (int row = 0; row < 8; ++row)
        painter.fillRect(260, 110 + row * 70, 1080, 54, QColor(255, 255, 255));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString shotPath(const QString& name, const QString& suffix) {
    return QDir(galleryDir()).filePath(name + QLatin1Char('-') + suffix);
}

void shoot(AppModalOverlay* dialog, const QString& path) {
    // Runs the event loop for 120 ms so that the overlay can be laid out and painted before it is
    // checked and saved.
    QTest::qWait(120);
    expectFitsAndSave(dialog, path);
}

class SupportGallery : public ::testing::Test {
protected:
    void TearDown() override { closeAllWindows(); }
    TempCompany company;
};

TEST_F(SupportGallery, ReportDialogAndChatOffer) {
    // Set before any dialog is built, so that report->send() below runs against this endpoint and
    // not against one left by another test.
    UpdateService::instance().setEndpoint(refusingEndpoint());
    forEachGalleryShot([](const QString& suffix, QSize size) {
        QWidget* host = showHost(new QWidget, size.width(), size.height());
        ReportDialog::Details details;
        details.screen = "Caja";
        details.screenshot = windowPicture();
        details.phone = "9876-5432";
        ReportDialog dialog(host, details);
        // Registered before run(), since this callback is what closes the dialog again.
        whenDialogOpens([suffix](AppModalOverlay* overlay) {
            auto* report = qobject_cast<ReportDialog*>(overlay);
            ASSERT_TRUE(report);
            // Taken before the text is filled in, so this picture has the text field as the dialog
            // opens with it.
            shoot(report, shotPath("report-dialog", suffix));
            report->textField()->setPlainText(
                "Al cobrar con tarjeta la pantalla se queda en blanco y hay que cerrar Tavrin.");
            // send() leads to a second dialog, which this timer looks for. As a child of the
            // report, the timer cannot outlive it.
            QTimer* poll = new QTimer(report);
            poll->setInterval(5);
            QObject::connect(poll, &QTimer::timeout, poll, [poll, report, suffix] {
                auto* offer = qobject_cast<AppModalOverlay*>(QApplication::activeModalWidget());
                // Until the offer is up, the active modal widget is missing, is the report itself
                // or is not yet visible. In each case the next tick looks again.
                if (!offer || offer == report || !offer->isVisible())
                    return;
                // shoot() runs the event loop for 120 ms, in which a 5 ms timer left running would
                // enter this slot again and again.
                poll->stop();
                shoot(offer, shotPath("report-offer", suffix));
                offer->reject();
                report->reject();
            });
            poll->start();
            report->send();
        });
        dialog.run();
        host->close();
        // Lets events left over from closing the host run before the next theme and size is set
        // up.
        QTest::qWait(1);
    });
}

TEST_F(SupportGallery, UpdateNotice) {
    forEachGalleryShot([](const QString& suffix, QSize size) {
        QWidget* host = showHost(new QWidget, size.width(), size.height());
        UpdateCheck check;
        check.ok = true;
        check.newer = true;
        check.version = "1.3.0";
        check.notes =
            "• Cobro con QR de los bancos.\n• El cierre de caja sale en la mitad del "
            "tiempo.\n• Correcciones en la factura de media carta.";
        check.url = "https://olvantec.com/tavrin";
        UpdateNotice notice(host, check);
        whenDialogOpens([suffix](AppModalOverlay* overlay) {
            shoot(overlay, shotPath("update-notice", suffix));
            overlay->reject();
        });
        notice.run();
        host->close();
        QTest::qWait(1);
    });
}

}  // namespace
