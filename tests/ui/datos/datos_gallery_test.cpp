// Pictures of the data page in its four states and of its dialogs, at each
// gallery size and theme, written to <build>/tests/gallery.
#include "datos_fixture.h"
#include "support/layout_check.h"

#include "backup/backup_service.h"
#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "ui/datos/datos_page.h"
#include "ui/datos/product_import_card.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class DatosGallery : public DatosFixture {
protected:
    void shoot(const QString& name) {
        forEachGalleryShot([&](const QString& suffix, QSize size) {
            showPage(size.width(), size.height());
            expectFitsAndSave(host_, galleryDir() + "/" + name + "-" + suffix);
            // The whole scrolling content, below the fold too.
            expectFitsAndSave(page_->findChild<QScrollArea*>()->widget(),
                              galleryDir() + "/" + name + "-all-" + suffix);
            closeAllWindows();
        });
    }
    // The page with a dialog over it, as the user sees it; `button` is the
    // object name, the text or the tooltip of what opens it.
    void shootDialog(const QString& name, const QString& button) {
        forEachGalleryShot([&](const QString& suffix, QSize size) {
            showPage(size.width(), size.height());
            const QString path = galleryDir() + "/" + name + "-" + suffix;
            whenDialogOpens([path](AppModalOverlay* dialog) {
                QTest::qWait(100);
                expectFitsAndSave(dialog, path);
                dialog->reject();
            });
            QAbstractButton* opener = page_->findChild<QPushButton*>(button);
            if (!opener)
                opener = buttonWithText(page_, button);
            if (!opener)
                opener = rowActionWithTip(page_, button);
            ASSERT_TRUE(opener) << button.toStdString();
            QTest::mouseClick(opener, Qt::LeftButton);
            waitIdle();
            closeAllWindows();
        });
    }
};

}  // namespace

TEST_F(DatosGallery, FourStates) {
    const FixedClock clock(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    const QDateTime now = clock.now();
    shoot("datos-sin-respaldo");
    placeBackup("auto-20260101-0000.db", now.addDays(-3), 250000);
    shoot("datos-respaldo-viejo");
    placeBackup("manual-20260101-0000.db", now.addSecs(-600), 300000);
    shoot("datos-misma-pc");
    BackupService::instance().setExtraDir(company_.data().path());
    shoot("datos-respaldado");
}

TEST_F(DatosGallery, Dialogs) {
    const FixedClock clock(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    fileAnswer_ = company_.data().filePath("Tavrin-mudanza.tavrin");
    shootDialog("datos-paquete-listo", "Mudarme a otra computadora");
    shootDialog("datos-empezar-de-cero", "ResetWipe");
    placeBackup("manual-20260101-0000.db", clock.now().addSecs(-600), 300000);
    shootDialog("datos-restaurar-respaldo", "Restaurar este respaldo");
    shootDialog("datos-eliminar-respaldo", "Eliminar");
}

// The import card while a file imports, its bar counting the rows, and the
// dialog that reports a file with refused rows.
TEST_F(DatosGallery, ImportingProducts) {
    QByteArray csv("nombre,codigo,categoria,unidad,costo,precio,stock\n");
    for (int i = 0; i < 3000; ++i)
        csv += QStringLiteral("Producto %1,P%1,Abarrotes,Unidad,10,15,5\n").arg(i).toUtf8();
    for (int i = 0; i < 45; ++i)
        csv += QStringLiteral("Sin codigo %1,,Abarrotes,Unidad,10,15,5\n").arg(i).toUtf8();
    fileAnswer_ = company_.data().filePath("catalogo.csv");
    QFile file(fileAnswer_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        bool barShot = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* bar = page_->findChild<QProgressBar*>("importProgress");
            if (barShot || !bar || !bar->isVisible() || bar->value() <= 0)
                return;
            barShot = true;
            // Shot as it stands, without running the event loop: the import's
            // end would come in and rebuild the page under the check.
            auto* card = page_->findChild<ProductImportCard*>();
            const QString path = galleryDir() + "/datos-importando-" + suffix;
            EXPECT_TRUE(fitsItsWindow(card)) << path.toStdString();
            EXPECT_TRUE(card->grab().save(path)) << path.toStdString();
        });
        watch.start(20);
        const QString dialogPath = galleryDir() + "/datos-resultado-importacion-" + suffix;
        whenDialogOpens([dialogPath](AppModalOverlay* dialog) {
            QTest::qWait(100);
            expectFitsAndSave(dialog, dialogPath);
            dialog->reject();
        });
        QTest::mouseClick(buttonWithText(page_, "Importar archivo"), Qt::LeftButton);
        waitIdle();
        EXPECT_TRUE(barShot) << suffix.toStdString();
        // The page goes with the windows: the watch must not look for its bar then.
        watch.stop();
        closeAllWindows();
    });
}
