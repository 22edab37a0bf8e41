/*
 * Checks the shell's menu bar by triggering its actions and reading back labels, dialogs, page
 * counters and pixels. The fixture builds a signed-in shell first, because the tray service needs
 * the window and the tests need the bar that this creates. Quitting is replaced by a callback that
 * records exit codes, so the test process survives a confirmed exit. Dialog answers are registered
 * before the action that opens the dialog, and the event loop is then run so that deferred work
 * takes effect.
 */
#include "shell_fixture.h"

#include "core/global_store.h"
#include "core/module_notifiers.h"
#include "core/theme_controller.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/theme/app_theme.h"
#include "ui/shell/app_menu_bar.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/tray_service.h"
#include "ui/shell/window_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

namespace {

class MenuBarTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Replaces the real quit with a record of its exit code; a confirmed exit would otherwise
        // end the test program.
        TrayService::instance().setQuit([this](int code) { quitCodes.append(code); });
        signInAdmin();
        showShell();
        // `window` is null until showShell() has run, so the tray service is initialised after it.
        TrayService::instance().init(window);
        bar = shell->menuBar();
    }
    void TearDown() override {
        // The quit callback captures this fixture, so it is dropped before the fixture is
        // destroyed.
        TrayService::instance().setQuit({});
        ShellTest::TearDown();
    }
    // Answers the confirmation of "Salir" with its main button or by closing it.
    void answerExit(bool confirm) {
        // Registered before the trigger below, so that the answer is ready when the dialog
        // appears.
        whenDialogOpens([confirm](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<AppDialog*>(overlay);
            ASSERT_TRUE(dialog);
            if (confirm)
                QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        bar->exitAction()->trigger();
        settle();
    }

    AppMenuBar* bar = nullptr;
    QList<int> quitCodes;
};

QString withoutKey(const QString& text) {
    // Menu texts carry their key after a tab: "Refrescar\tF5" gives "Refrescar", and a text
    // without a tab comes back whole.
    return text.section('\t', 0, 0);
}

}  // namespace

TEST_F(MenuBarTest, RefreshAnnouncesTheModuleAgainAndSaysSo) {
    clickModule("Marcas");
    bar->refreshAction()->trigger();
    EXPECT_EQ(page("Marcas")->reloads, 1);
    auto* notice = window->findChild<QLabel*>("appSnackBar");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), "Datos actualizados");
    // The key is only part of the text; the action itself holds no shortcut.
    EXPECT_TRUE(bar->refreshAction()->shortcut().isEmpty()) << "F5 belongs to the shell";
    EXPECT_EQ(bar->refreshAction()->text(), "Refrescar\tF5");
}

TEST_F(MenuBarTest, ExitAsksFirstAndThenClosesTheWindow) {
    GlobalStore::set("cerrar_minimiza", "1");
    TrayService::instance().load();
    answerExit(false);
    EXPECT_TRUE(window->isVisible());
    answerExit(true);
    EXPECT_FALSE(window->isVisible()) << "close-to-tray hides it";
    EXPECT_TRUE(quitCodes.isEmpty());

    // The confirmed exit above only hid the window, so it is shown again before the same answer is
    // tried with minimising off, which must quit with code 0.
    window->show();
    TrayService::instance().setMinimizar(false);
    answerExit(true);
    EXPECT_EQ(quitCodes, QList<int>({0}));
}

TEST_F(MenuBarTest, EntriesFollowFullScreenAndTheme) {
    EXPECT_EQ(withoutKey(bar->fullScreenAction()->text()), "Pantalla completa");
    // The key goes to a field inside the page, so full screen must work from there and the menu
    // entry must follow a change it did not start.
    QTest::keyClick(page("Inicio")->search, Qt::Key_F11);
    EXPECT_EQ(withoutKey(bar->fullScreenAction()->text()), "Salir de pantalla completa");
    bar->fullScreenAction()->trigger();
    EXPECT_EQ(withoutKey(bar->fullScreenAction()->text()), "Pantalla completa");

    EXPECT_EQ(bar->themeAction()->text(), "Tema oscuro");
    bar->themeAction()->trigger();
    EXPECT_TRUE(kDarkMode());
    EXPECT_EQ(bar->themeAction()->text(), "Tema claro");
}

TEST_F(MenuBarTest, AboutShowsTheVersionAndTheMaker) {
    const QStringList lines = AppMenuBar::aboutText().split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "Versión 1.2.29 (37)");
    EXPECT_EQ(lines[1], "Compilado el 2026-11-10");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Punto de venta y facturación SAR que funciona sin internet.");
    EXPECT_TRUE(lines[4].startsWith("Olvantec · ") && lines[4].contains('@'));
    EXPECT_EQ(bar->findChild<QLabel*>("menuBarVersion")->text(), "Tavrin 1.2.29");

    // Stays false if no dialog opens, which would otherwise go unnoticed.
    bool shown = false;
    whenDialogOpens([&shown](AppModalOverlay* dialog) {
        shown = true;
        dialog->reject();
    });
    bar->aboutAction()->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(MenuBarTest, ChangeOfCompanyOrUserSignsOutOnceTheMenuHasClosed) {
    bar->logoutAction()->trigger();
    // Triggering the action must not sign out on the spot; the callback runs only once the event
    // loop turns in settle().
    EXPECT_EQ(logouts, 0);
    settle();
    EXPECT_EQ(logouts, 1);
}

TEST_F(MenuBarTest, BarAndMenusFollowTheDarkTheme) {
    // The shell was built in the light theme, so this checks that existing widgets are repainted
    // and not just new ones.
    applyKitTheme(true);
    QTest::qWait(200);  // the sidebar's width animation
    expectFitsAndSave(window, galleryPath(QStringLiteral("menu-bar"), true));
    const QColor surface = AppTheme::colors().surface;
    // The local image hides the member of the same name, hence `this->bar` from here on.
    const QImage bar = this->bar->grab().toImage();
    EXPECT_EQ(bar.pixelColor(bar.width() / 2, 4).name(), surface.name());
    QMenu* archivo = this->bar->actions().at(0)->menu();
    archivo->popup(this->bar->mapToGlobal(QPoint(0, this->bar->height())));
    settleLayouts();
    const QImage menu = archivo->grab().toImage();
    menu.save(galleryPath(QStringLiteral("menu-bar-menu"), true));
    // Sampled 12 px in from the right edge at half height, to read the menu's background.
    EXPECT_EQ(menu.pixelColor(menu.width() - 12, menu.height() / 2).name(), surface.name());
    archivo->close();
}
