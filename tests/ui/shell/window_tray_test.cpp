/*
 * Checks what closing the main window does: hide it behind a tray icon or end the program,
 * depending on a stored setting. The fixture swaps the tray service's quit action for one that
 * records the exit code, so the test process survives. Tests call showMainWindow first, then close
 * the window, because the tray icon and its menu exist only while the window is hidden. One more
 * test covers full screen.
 */
#include "shell_fixture.h"

#include "core/global_store.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "ui/shell/tray_service.h"
#include "ui/shell/window_control.h"

#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

namespace {

class TrayTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        TrayService::instance().setQuit([this](int code) { quitCodes.append(code); });
    }
    void TearDown() override {
        // The service is a singleton that outlives the fixture, and the recorder holds a pointer
        // to it, so it is removed before the rest is torn down.
        TrayService::instance().setQuit({});
        ShellTest::TearDown();
    }
    void showMainWindow(bool closeToTray) {
        // Stored before the service is given the window, so the choice is in place by the first
        // close.
        GlobalStore::set("cerrar_minimiza", closeToTray ? "1" : "0");
        signInAdmin();
        showShell();
        TrayService::instance().init(window);
    }
    // Needs an existing icon, so the window must have been closed to the tray before the call.
    QAction* trayEntry(const QString& text) const {
        for (QAction* action : TrayService::instance().trayIcon()->contextMenu()->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // SQLite keeps this write-ahead file beside an open database and removes it when the last
    // connection closes properly, so its absence shows a completed close.
    bool walFileExists() const { return QFile::exists(company.dbPath() + "-wal"); }

    QList<int> quitCodes;
};

}  // namespace

TEST_F(TrayTest, ClosingWithCloseToTrayHidesTheWindowIntoTheTray) {
    showMainWindow(true);
    EXPECT_EQ(TrayService::instance().trayIcon(), nullptr) << "no icon while the window shows";
    window->close();
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(TrayService::instance().trayIcon());
    EXPECT_EQ(TrayService::instance().trayIcon()->toolTip(),
              "Tavrin sigue abierto. Doble clic para volver.");
    EXPECT_EQ(GlobalStore::get("bandeja_avisada"), "1");
    EXPECT_TRUE(quitCodes.isEmpty());

    // Sent by hand, so the test needs no real click in the desktop's tray.
    Q_EMIT TrayService::instance().trayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(TrayService::instance().trayIcon(), nullptr);

    window->close();
    // The first close stored "bandeja_avisada", so the second shows the plain tooltip without the
    // hint.
    EXPECT_EQ(TrayService::instance().trayIcon()->toolTip(), "Tavrin Rovizev") << "told only once";
    trayEntry("Abrir Tavrin")->trigger();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TrayTest, SalirInTheTrayRunsTheExitPath) {
    showMainWindow(true);
    // A write makes the log file appear; without it, finding no file after the exit would prove
    // nothing.
    LocalDb::instance().setMeta("probe", "1");
    ASSERT_TRUE(walFileExists());
    window->close();
    trayEntry("Salir")->trigger();
    EXPECT_EQ(quitCodes, QList<int>({0}));
    EXPECT_FALSE(walFileExists()) << "the company database was closed";
    EXPECT_EQ(TrayService::instance().trayIcon(), nullptr);
}

TEST_F(TrayTest, ClosingWithoutCloseToTrayEndsTheProgram) {
    showMainWindow(false);
    window->close();
    EXPECT_EQ(quitCodes, QList<int>({0}));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TrayTest, TurningCloseToTrayOffRemovesTheIcon) {
    showMainWindow(true);
    window->close();
    ASSERT_TRUE(TrayService::instance().trayIcon());
    TrayService::instance().setMinimizar(false);
    EXPECT_EQ(TrayService::instance().trayIcon(), nullptr);
    EXPECT_EQ(GlobalStore::get("cerrar_minimiza"), "0");
    // Dropping the icon does not bring the window back.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TrayTest, FullScreenTwiceGivesBackTheSameWindow) {
    showMainWindow(false);
    window->showNormal();
    window->setGeometry(100, 80, 1000, 700);
    settle();
    // Read after settling, so the comparison uses the geometry the window really got, which may
    // differ from the one requested.
    const QRect before = window->geometry();
    WindowControl::toggleFullScreen();
    EXPECT_TRUE(WindowControl::fullScreen().value());
    WindowControl::toggleFullScreen();
    settle();
    EXPECT_FALSE(WindowControl::fullScreen().value());
    EXPECT_EQ(window->geometry(), before);
}
