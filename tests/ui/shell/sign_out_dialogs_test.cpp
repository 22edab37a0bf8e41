/*
 * Checks that signing out, or losing the window underneath, ends the dialogs that are open at the
 * time. Each test registers a callback that acts while a dialog is on screen, then opens the
 * dialog, so the action happens inside the dialog's own event loop. Guarded pointers show
 * afterwards whether the shell or host was really deleted.
 */
#include "shell_fixture.h"

#include "auth/auth_service.h"
#include "support/ui_helpers.h"
#include "ui/auth/auth_gate.h"
#include "ui/auth/login_screen.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shell/app_menu_bar.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/inactivity_lock.h"
#include "ui/shell/lock_screen.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using SignOutDialogsTest = GateTest;

}  // namespace

TEST_F(SignOutDialogsTest, SigningOutFromTheLockClosesTheShellsDialogsFirst) {
    signInAdmin();
    showGate();
    const QPointer<HomeShell> signedInShell(shell);
    // Starts as true so that the test fails if the callback never runs.
    bool dialogOpenAfterSignOut = true;
    whenDialogOpens([&](AppModalOverlay* dialog) {
        lock->fireIdleTimerForTesting();
        settle();
        ASSERT_TRUE(lock->lockScreen());
        QTest::mouseClick(lock->lockScreen()->logoutButton(), Qt::LeftButton);
        // Read straight after the click, before the event loop turns again: the dialog must be
        // closed by the sign-out itself.
        dialogOpenAfterSignOut = dialog->isVisible();
        // A moment passes, as it would for a person.
        settle();
        // What a user would press next, had the notice stayed on screen.
        if (dialog->isVisible())
            QTest::mouseClick(static_cast<AppDialog*>(dialog)->closeButton(), Qt::LeftButton);
    });
    // Chosen from the "Ayuda" menu, as a user would.
    QAction* about = shell->menuBar()->aboutAction();
    // The action's parent is the menu that holds it, which gives the test the popup to click in.
    auto* ayuda = qobject_cast<QMenu*>(about->parent());
    ASSERT_TRUE(ayuda);
    ayuda->popup(window->mapToGlobal(QPoint(120, 30)));
    settle();
    QTest::mouseClick(ayuda, Qt::LeftButton, {}, ayuda->actionGeometry(about).center());
    EXPECT_FALSE(dialogOpenAfterSignOut);
    // Waited for, because the shell may be deleted only after the click has returned.
    EXPECT_TRUE(waitUntil([&] { return signedInShell.isNull(); }));
    EXPECT_TRUE(gate->loginScreen());
    EXPECT_FALSE(AuthService::instance().currentUser());
}

TEST_F(SignOutDialogsTest, SigningOutFromTheMenuClosesNestedDialogs) {
    signInAdmin();
    showGate();
    const QPointer<HomeShell> signedInShell(shell);
    int closedLoops = 0;
    whenDialogOpens([&](AppModalOverlay*) {
        // Registered from inside the first dialog, so it answers the second one. Signing out there
        // must end both loops: the inner infoDialog() returns and counts 1, then the outer one
        // counts 2.
        whenDialogOpens([&](AppModalOverlay*) { shell->menuBar()->logoutAction()->trigger(); });
        infoDialog(shell, QStringLiteral("Segundo aviso"));
        ++closedLoops;
    });
    infoDialog(shell, QStringLiteral("Primer aviso"));
    ++closedLoops;
    EXPECT_EQ(closedLoops, 2);
    EXPECT_TRUE(waitUntil([&] { return signedInShell.isNull(); }));
    EXPECT_TRUE(gate->loginScreen());
}

TEST(KitDialogHost, ADialogOutlivesTheWindowItWasOpenedOver) {
    auto* host = showHost(nullptr, 800, 600);
    const QPointer<QWidget> hostAlive(host);
    // The host dies while infoDialog() is still running over it; the call must return normally,
    // and `host` must not be used afterwards.
    whenDialogOpens([&](AppModalOverlay*) { delete host; });
    infoDialog(host, QStringLiteral("Aviso"));
    EXPECT_TRUE(hostAlive.isNull());
}
