// Renders the shell for an administrator and a cashier at desktop, laptop and
// phone sizes, and the lock screen, to PNG files in <build>/tests/gallery.
#include "shell_fixture.h"
#include "support/layout_check.h"

#include "support/ui_helpers.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/inactivity_lock.h"
#include "ui/shell/lock_screen.h"
#include "ui/shell/shell_drawer.h"

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QTest>

namespace {

QString galleryPath(const QString& name) {
    // Creates the folder when needed; "admin-1920x1080" becomes gallery/shell-admin-1920x1080.png
    // beside the test program.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(dir);
    return dir + QStringLiteral("/shell-") + name + QStringLiteral(".png");
}

class ShellGallery : public ShellTest {
protected:
    // Takes one picture at desktop size and one for each gallery size, building a new shell each
    // time. It ends with `window` null and `shell` pointing at a deleted object, so callers show a
    // new shell before using either.
    void shoot(const QString& who) {
        showShell(1920, 1080);
        QTest::qWait(200);  // the sidebar's width animation
        expectFitsAndSave(window, galleryPath(who + "-1920x1080"));
        delete window;
        window = nullptr;
        forEachGalleryShot([&](const QString& suffix, QSize size) {
            showShell(size.width(), size.height());
            QTest::qWait(200);
            // The last four characters of the suffix are dropped because galleryPath() adds the
            // file ending itself.
            expectFitsAndSave(window, galleryPath(who + "-" + suffix.chopped(4)));
            delete window;
            window = nullptr;
        });
    }
};

}  // namespace

TEST_F(ShellGallery, Administrator) {
    signInAdmin();
    shoot("admin");
    // shoot() has deleted its windows, so the drawer needs a shell of its own.
    showShell(390, 844);
    shell->drawer()->open();
    QTest::qWait(20);
    expectFitsAndSave(window, galleryPath("admin-phone-drawer"));
}

TEST_F(ShellGallery, Cashier) {
    signInCashier({"view_reports", "cash_out"});
    shoot("cashier");
    showShell(900, 700);
    clickModule("Clientes");
    QTest::qWait(200);
    expectFitsAndSave(window, galleryPath("cashier-900-collapsed"));
}

TEST_F(ShellGallery, CollapsedSidebarThatScrolls) {
    signInAdmin();
    for (const bool dark : {false, true}) {
        // Set before the shell is built, so each picture starts in its theme; TearDown returns to
        // light.
        applyKitTheme(dark);
        showShell(900, 480);
        clickModule("Ayuda");
        QTest::qWait(200);
        expectFitsAndSave(window, galleryPath(QStringLiteral("admin-900x480-collapsed-") +
                                              (dark ? "dark" : "light")));
        // Deleted on every pass, since showShell() would otherwise lose track of this window.
        delete window;
        window = nullptr;
    }
}

TEST_F(ShellGallery, LockScreen) {
    signInCashier({});
    // Assembled by hand because showShell() puts no inactivity lock around the shell. The sign-out
    // callbacks are empty, as nobody signs out here.
    window = new QMainWindow;
    shell = new HomeShell([] {});
    auto* lock = new InactivityLock(shell, [] {});
    window->setCentralWidget(lock);
    window->resize(1366, 768);
    window->show();
    settle();
    // Locks at once instead of waiting for real inactivity.
    lock->fireIdleTimerForTesting();
    settle();
    ASSERT_TRUE(lock->lockScreen());
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        // The same locked window is resized for each picture, so this also exercises the lock
        // screen's layout when its size changes.
        window->resize(size);
        settle();
        expectFitsAndSave(lock->lockScreen(), galleryPath("lock-" + suffix.chopped(4)));
    });
}
