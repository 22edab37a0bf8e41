// Pictures of the data page in its four states, wide and narrow, and of its
// two dialogs, written to <build>/tests/gallery.
#include "datos_fixture.h"
#include "support/layout_check.h"

#include "backup/backup_service.h"
#include "support/ui_helpers.h"
#include "ui/datos/datos_page.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DatosGallery : public DatosFixture, public ::testing::WithParamInterface<bool> {
protected:
    void shoot(const QString& name, int width, int height) {
        applyKitTheme(GetParam());
        showPage(width, height);
        expectFitsAndSave(host_, galleryPath(name, GetParam()));
        closeAllWindows();
    }
    // The page with a dialog over it, as the user sees it.
    void shootDialog(const QString& name, const QString& button) {
        applyKitTheme(GetParam());
        showPage();
        const bool dark = GetParam();
        whenDialogOpens([this, name, dark](AppModalOverlay* dialog) {
            settleLayouts();
            QPixmap shot = host_->grab();
            QPainter painter(&shot);
            painter.drawPixmap(dialog->geometry().topLeft() - host_->geometry().topLeft(),
                               dialog->grab());
            painter.end();
            EXPECT_TRUE(shot.save(galleryPath(name, dark)));
            dialog->reject();
        });
        clickAndWait(button);
        closeAllWindows();
    }
};

}  // namespace

TEST_P(DatosGallery, FourStatesWideAndNarrow) {
    const QDateTime now = QDateTime::currentDateTime();
    shoot("datos-sin-respaldo", 1366, 768);
    shoot("datos-sin-respaldo-angosta", 560, 900);
    placeBackup("auto-20260101-0000.db", now.addDays(-3), 250000);
    shoot("datos-respaldo-viejo", 1366, 768);
    placeBackup("manual-20260101-0000.db", now.addSecs(-600), 300000);
    shoot("datos-misma-pc", 1366, 768);
    shoot("datos-misma-pc-angosta", 560, 900);
    BackupService::instance().setExtraDir(company_.data().path());
    shoot("datos-respaldado", 1366, 768);
}

TEST_P(DatosGallery, Dialogs) {
    fileAnswer_ = company_.data().filePath("Tavrin-mudanza.tavrin");
    shootDialog("datos-paquete-listo", "Mudarme a otra computadora");
    shootDialog("datos-empezar-de-cero", "Borrar los datos y empezar de cero");
}

INSTANTIATE_TEST_SUITE_P(Themes, DatosGallery, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });
