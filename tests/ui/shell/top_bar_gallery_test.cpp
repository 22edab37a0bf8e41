// Renders the top bar, the alert panel and the command palette in the light
// and dark themes to PNG files in <build>/tests/gallery.
#include "support/layout_check.h"
#include "top_bar_fixture.h"

#include "support/ui_helpers.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shell/alert_panel.h"
#include "ui/shell/app_top_bar.h"
#include "ui/shell/command_palette.h"
#include "ui/shell/home_shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

namespace {

// Creates the gallery folder next to the test binary when it is missing, so a shot can be saved on
// a fresh build. The name "alerts-dark" becomes gallery/topbar-alerts-dark.png; callers pass the
// name without an extension.
QString galleryPath(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(dir);
    return dir + QStringLiteral("/topbar-") + name + QStringLiteral(".png");
}

class TopBarGallery : public TopBarTest {
protected:
    void shootWindow(const QString& name) {
        QTest::qWait(200);  // the sidebar's width animation
        expectFitsAndSave(window, galleryPath(name));
    }
    // Closes the overlay after its shot, so callers must open it again for the next one. A null
    // overlay fails the check and leaves only this helper, not the test that called it.
    void shootOverlay(QWidget* overlay, const QString& name) {
        ASSERT_TRUE(overlay);
        settle();
        expectFitsAndSave(overlay, galleryPath(name));
        overlay->close();
        settle();
    }
    void closeWindow() {
        delete window;
        // Cleared because the fixture's pointer would otherwise still refer to the deleted window.
        window = nullptr;
    }
};

}  // namespace

TEST_F(TopBarGallery, BarPanelAndPalette) {
    signInAdmin();
    seedAlerts(true);
    // The products, the customer and the sale reference all start with "caf" once case is ignored,
    // so one search has matches of several kinds to show.
    addProduct("Café de altura 500 g", 14, 0, 145);
    addProduct("Café molido tradicional", 0.5, 0, 62.5);
    addCustomer("Cafetería El Cafetal", "9876-5432", 30);
    addSale("CAF-00012", "credit");
    for (const bool dark : {false, true}) {
        applyKitTheme(dark);
        const QString theme = dark ? "-dark" : "";
        showShell(1366, 768);
        waitForAlerts();
        shootWindow("1366x768" + theme);
        shell->topBar()->showAlerts();
        shootOverlay(openPanel(), "alerts" + theme);
        // The first opening is shot with nothing typed; the second gets a query. The palette
        // pointer is fetched again in between because shootOverlay closed the earlier one.
        QTest::keyClick(shell, Qt::Key_K, Qt::ControlModifier);
        CommandPalette* palette = openPalette();
        ASSERT_TRUE(palette);
        shootOverlay(palette, "palette-quick" + theme);
        QTest::keyClick(shell, Qt::Key_K, Qt::ControlModifier);
        palette = openPalette();
        typeInPalette(palette, "caf");
        QTest::keyClick(palette->field(), Qt::Key_Down);
        QTest::qWait(150);  // the scroll animation
        shootOverlay(palette, "palette-results" + theme);
        closeWindow();

        // 390 is below the 600 at which the bar turns to its phone layout, so this shot covers the
        // other arrangement.
        showShell(390, 844);
        waitForAlerts();
        shootWindow("phone" + theme);
        closeWindow();
    }
}

TEST_F(TopBarGallery, EmptyPanel) {
    signInAdmin();
    seedNothingToDo();
    for (const bool dark : {false, true}) {
        applyKitTheme(dark);
        showShell(1366, 768);
        waitForAlerts();
        QTest::qWait(200);  // the sidebar's width animation
        shell->topBar()->showAlerts();
        shootOverlay(openPanel(), dark ? "alerts-empty-dark" : "alerts-empty");
        closeWindow();
    }
}

TEST_F(TopBarGallery, TheOnlyAlertShowsWhole) {
    signInAdmin();
    // Its title takes two lines and its detail four.
    const AppAlert alert{AlertLevel::warning, QStringLiteral("usb"),
                         QStringLiteral("Tus respaldos nunca salen de esta computadora"),
                         QStringLiteral("Están en el mismo disco que el sistema: si ese disco "
                                        "falla, se pierden los dos. Poné una USB o una carpeta "
                                        "de Drive en Datos."),
                         QStringLiteral("Datos")};
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showShell(size.width(), size.height());
        // Built by hand with a single alert, so its rows do not depend on the company's data, and
        // with a callback that does nothing.
        auto* panel = new AlertPanel(window, {alert}, [](const QString&) {});
        panel->openOverWindow();
        settle();
        ASSERT_EQ(panel->rows().size(), 1);
        const QWidget* row = panel->rows().first();
        // The row is compared with the scroller's viewport, not with the whole panel: a row that
        // needs scrolling still lies inside the panel's content but sticks out of the viewport.
        const QWidget* room = panel->findChild<AppScroller*>()->viewport();

        EXPECT_TRUE(QRect(QPoint(), room->size())
                        .contains(QRect(row->mapTo(room, QPoint()), row->size())))
            << "the alert is cut at " << size.width();
        // The last four characters go because galleryPath adds ".png" itself.
        expectFitsAndSave(panel, galleryPath("one-alert-" + suffix.chopped(4)));
        panel->close();
        closeWindow();
    });
}
