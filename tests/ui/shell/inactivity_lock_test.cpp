/*
 * Checks the lock that covers the shell after a time without input, and the PIN screen that opens
 * it again. The fixture puts the shell inside the lock. idle() stands in for the wait and
 * typePin() for the user, and the tests then look at the lock, the active modal widget and the
 * pages underneath. The lockout after wrong PINs lives in the authentication service and is shared
 * with sign-in.
 */
#include "shell_fixture.h"

#include "auth/auth_service.h"
#include "core/module_notifiers.h"
#include "data/company/local_db.h"
#include "data/people/user_repository.h"
#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/text/app_label.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/inactivity_lock.h"
#include "ui/shell/lock_screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Adds the lock to the shell fixture. Tests here call showLocked in place of showShell, after
// signing in.
class InactivityLockTest : public ShellTest {
protected:
    // The shell wrapped in the lock, as the sign-in gate builds it.
    void showLocked(int width = 1366, int height = 768) {
        window = new QMainWindow;
        shell = new HomeShell([this] { ++logouts; });
        // Both callbacks raise the same counter, so one sign-out must give exactly 1 whichever of
        // the two reports it.
        lock = new InactivityLock(shell, [this] { ++logouts; });
        // The window takes ownership of its central widget, so deleting the window deletes the
        // lock as well.
        window->setCentralWidget(lock);
        window->resize(width, height);
        window->show();
        settle();
    }
    // Goes through the lock's own timer handling without waiting for minutes. It may still leave
    // the shell open, as it does with a period of 0.
    void idle() {
        lock->fireIdleTimerForTesting();
        settle();
    }
    // Sends the keys straight to the PIN field, whatever has the focus. The lockout test also uses
    // it on a disabled field, where it must have no effect.
    void typePin(const QString& pin) {
        QLineEdit* field = lock->lockScreen()->pinField();
        QTest::keyClicks(field, pin);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }
    // Only falls while the timer runs, so a larger value than before means that the period was
    // restarted.
    int remainingMs() const { return lock->idleTimer().remainingTime(); }

    InactivityLock* lock = nullptr;
};

}  // namespace

TEST(InactivityLockSetting, MinutesFromTheStoredText) {
    // Text that is no whole number falls back to 30, spaces around a number are ignored, and
    // negatives become 0. A number too large is capped, not treated as bad text: 35791 minutes are
    // 2,147,460,000 ms, the last whole minute that fits a 32-bit int of milliseconds.
    const QList<std::pair<QString, int>> cases{
        {QString(), 30},
        {"", 30},
        {"abc", 30},
        {"12.5", 30},
        {"5 min", 30},
        {"15", 15},
        {" 15 ", 15},
        {"+7", 7},
        {"0", 0},
        {"-3", 0},
        {"99999999999999999999", InactivityLock::minutesFromSetting("35791")},
        {"-99999999999999999999", 0},
    };
    for (const auto& [stored, minutes] : cases)
        EXPECT_EQ(InactivityLock::minutesFromSetting(stored), minutes) << stored.toStdString();
}

TEST_F(InactivityLockTest, TheCompanySettingSetsThePeriod) {
    signInAdmin();
    showLocked();
    EXPECT_EQ(lock->minutes(), 30);
    EXPECT_TRUE(lock->idleTimer().isActive());
    EXPECT_EQ(lock->idleTimer().interval(), 30 * 60 * 1000);
    delete window;

    // The lock is built again after each change of the setting, so that it starts with the new
    // value.
    LocalDb::instance().setMeta("session_lock_minutes", "0");
    showLocked();
    EXPECT_FALSE(lock->idleTimer().isActive());
    // A period of 0 turns locking off altogether: even a forced timeout leaves the shell open.
    idle();
    EXPECT_FALSE(lock->isLocked());
    delete window;
    window = nullptr;

    LocalDb::instance().setMeta("session_lock_minutes", "2");
    showLocked();
    EXPECT_EQ(lock->idleTimer().interval(), 2 * 60 * 1000);
}

TEST_F(InactivityLockTest, PressesWheelAndKeysInTheShellRestartThePeriodButMovesDoNot) {
    signInAdmin();
    showLocked();
    QLineEdit* field = page("Inicio")->search;
    // Waits first so that the remaining time has dropped measurably, for example from 1,800,000 to
    // about 1,799,940 ms. If the action restarts the timer the value jumps back up, otherwise it
    // stays at or below the earlier reading.
    const auto waitedThen = [&](const std::function<void()>& act) {
        QTest::qWait(60);
        const int before = remainingMs();
        act();
        return remainingMs() > before;
    };
    EXPECT_FALSE(waitedThen([&] { QTest::mouseMove(field, {5, 5}); }));
    EXPECT_TRUE(waitedThen([&] { QTest::mouseClick(field, Qt::LeftButton); }));
    EXPECT_TRUE(waitedThen([&] { QTest::keyClicks(field, "7"); }));
    EXPECT_EQ(field->text(), "7") << "keys still reach the field";
    EXPECT_TRUE(waitedThen([&] {
        // The event is built by hand and sent to the field, so it passes through the same filters
        // as real input.
        QWheelEvent wheel({5, 5}, field->mapToGlobal(QPoint(5, 5)), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
    }));
}

TEST_F(InactivityLockTest, IdleTimeLocksAndTheUsersOwnPinUnlocks) {
    signInCashier({});
    showLocked();
    clickModule("Clientes");
    QTest::keyClicks(page("Clientes")->search, "abierto");
    idle();
    ASSERT_TRUE(lock->isLocked());
    LockScreen* screen = lock->lockScreen();
    ASSERT_TRUE(screen && screen->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), screen);
    EXPECT_EQ(screen->geometry(), window->geometry());
    // The timer rests while locked and runs again once the lock is open.
    EXPECT_FALSE(lock->idleTimer().isActive());

    // Another user's PIN, even the administrator's, does not open it.
    typePin(kAdminPin);
    EXPECT_TRUE(lock->isLocked());
    EXPECT_TRUE(screen->messageLabel()->isVisible());
    EXPECT_EQ(screen->messageLabel()->text(), "PIN incorrecto");
    EXPECT_EQ(screen->pinField()->text(), "");

    // Spaces around the PIN are ignored, as the unlock succeeds with them.
    typePin(QStringLiteral("  ") + kCashierPin + QStringLiteral(" "));
    EXPECT_FALSE(lock->isLocked());
    EXPECT_FALSE(LockScreen::isShownAnywhere());
    EXPECT_TRUE(lock->idleTimer().isActive());
    EXPECT_EQ(page("Clientes")->search->text(), "abierto") << "nothing under the lock changed";
    // A wrong PIN came before, so zero shows that a successful unlock clears the count.
    EXPECT_EQ(AuthService::instance().failedAttempts(), 0);
}

TEST_F(InactivityLockTest, FiveWrongPinsLockOutLikeTheSignIn) {
    // The lockout is measured on this clock, so 30 seconds can pass without waiting for them.
    FixedClock clock(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    signInAdmin();
    showLocked();
    idle();
    for (int attempt = 0; attempt < 5; ++attempt)
        typePin("0000");
    LockScreen* screen = lock->lockScreen();
    EXPECT_EQ(screen->messageLabel()->text(), "Demasiados intentos. Esperá 30 segundo(s).");
    EXPECT_FALSE(screen->unlockButton()->isEnabled());
    EXPECT_FALSE(screen->pinField()->isEnabled());
    typePin(kAdminPin);
    EXPECT_TRUE(lock->isLocked()) << "the right PIN waits too";
    // The service itself refuses the right PIN, so the sign-in screen is no way round the wait.
    EXPECT_FALSE(AuthService::instance().loginConPin(kAdminPin)) << "sign-in shares the lockout";

    clock.advance(31);
    // The countdown looks again every second.
    for (int waited = 0; !screen->pinField()->isEnabled() && waited < 2000; waited += 50)
        QTest::qWait(50);
    EXPECT_EQ(screen->messageLabel()->text(), "PIN incorrecto");
    typePin(kAdminPin);
    EXPECT_FALSE(lock->isLocked());
}

TEST_F(InactivityLockTest, SigningOutFromTheLockScreen) {
    signInAdmin();
    showLocked();
    idle();
    QTest::mouseClick(lock->lockScreen()->logoutButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(logouts, 1);
    // Signing out must also take the lock down, or it would stay in front of whatever comes next.
    EXPECT_FALSE(lock->isLocked());
    EXPECT_FALSE(LockScreen::isShownAnywhere());
}

TEST_F(InactivityLockTest, TheLockCoversAnOpenDialogAndLeavesItAsItWas) {
    signInAdmin();
    showLocked();
    bool checked = false;
    // Registered beforehand because infoDialog does not return until the dialog is closed. The
    // checks run while it is open, and reject() at the end lets the test go on.
    whenDialogOpens([&](AppModalOverlay* dialog) {
        idle();
        EXPECT_EQ(QApplication::activeModalWidget(), lock->lockScreen());
        QTest::keyClick(lock->lockScreen()->pinField(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(lock->isLocked()) << "Escape does not open the lock";
        EXPECT_TRUE(dialog->isVisible());
        typePin(kAdminPin);
        EXPECT_FALSE(lock->isLocked());
        EXPECT_TRUE(dialog->isVisible()) << "the dialog is still there after unlocking";
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        checked = true;
        dialog->reject();
    });
    infoDialog(shell, "Un aviso abierto");
    // Guards against a handler that never ran, which would leave the expectations inside it
    // untested.
    EXPECT_TRUE(checked);
}

TEST_F(InactivityLockTest, ADialogOpenedWhileLockedStaysUnderTheLock) {
    signInAdmin();
    showLocked();
    idle();
    bool checked = false;
    // Runs inside the event loop of infoDialog below, when the dialog is already open under the
    // lock.
    QTimer::singleShot(100, window, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), lock->lockScreen());
        typePin(kAdminPin);
        EXPECT_FALSE(lock->isLocked());
        // Once the lock is gone the dialog becomes the active modal widget, which shows that it
        // had been waiting underneath.
        auto* dialog = qobject_cast<AppModalOverlay*>(QApplication::activeModalWidget());
        EXPECT_TRUE(dialog);
        checked = true;
        if (dialog)
            dialog->reject();
    });
    infoDialog(shell, "Llegó mientras tanto");
    EXPECT_TRUE(checked);
}

TEST_F(InactivityLockTest, WhileLockedCtrlKIsIdleButF5StillRefreshes) {
    signInAdmin();
    showLocked();
    clickModule("Marcas");
    idle();
    QSignalSpy palette(shell, &HomeShell::paletteRequested);
    QLineEdit* pin = lock->lockScreen()->pinField();
    // The palette would offer a way to other modules, so the shortcut must do nothing while the
    // lock is up.
    QTest::keyClick(pin, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(palette.count(), 0);
    QTest::keyClick(pin, Qt::Key_F5);
    settle();
    // The visit built the page without a reload, so this one comes from F5. The key was sent to
    // the PIN field and still reached the page below.
    EXPECT_EQ(page("Marcas")->reloads, 1);
    EXPECT_TRUE(lock->isLocked());
}
