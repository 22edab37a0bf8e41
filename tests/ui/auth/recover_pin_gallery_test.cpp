// Renders the PIN recovery dialog, both steps, wide and phone-sized, light and
// dark, to PNG files in <build>/tests/gallery so they can be looked at.
#include "auth/auth_service.h"
#include "auth/pin_recovery.h"
#include "core/installation_id.h"
#include "recovery/recovery_key_pair.h"
#include "sign_in_fixture.h"
#include "support/fixed_clock.h"
#include "support/layout_check.h"
#include "support/test_users.h"
#include "ui/auth/login_screen.h"
#include "ui/auth/recover_pin_dialog.h"

#include <QPlainTextEdit>
#include <QTest>

// Takes two pictures of the dialog per shot, one for each step. The clock is fixed so that the
// signed code's date agrees with the one the dialog checks.
TEST_F(SignInTest, GalleryOfPinRecovery) {
    const FixedClock clock(QDateTime(QDate(2026, 12, 16), QTime(10, 15)));
    const RecoveryKeyPair signer = RecoveryKeyPair::generate();
    PinRecovery::setPublicKeyForTesting(signer.publicKeyBase64());
    // With two administrators the second step shows its list, the fuller of its two layouts.
    addTestUser("Zoila Andino", AppUser::kAdmin, "333333");
    const QString dir = galleryDir();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        LoginScreen* login = showLogin(size.width(), size.height());
        // Capturing by reference is sound here because the dialog opens and closes inside
        // showRecoverPin, within the same turn.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = static_cast<RecoverPinDialog*>(overlay);
            // A refused code comes first so that the first picture includes the error text.
            dialog->codeField()->setPlainText("no-sirve");
            dialog->comprobar();
            settleLayouts();
            QTest::qWait(50);
            expectFitsAndSave(dialog, dir + "/recover-pin-code-" + suffix);
            dialog->codeField()->setPlainText(
                signer.code(InstallationId::get(), clock.now().date()));
            dialog->comprobar();
            settleLayouts();
            QTest::qWait(50);
            expectFitsAndSave(dialog, dir + "/recover-pin-new-" + suffix);
            dialog->reject();
        });
        showRecoverPin(login);
        closeAllWindows();
        // Clears the sign-in state between shots, so that refused codes cannot add up to a lock
        // that would stop the valid code.
        AuthService::instance().resetForTesting();
    });
    // Removes the test key, which is static and would otherwise stay in force after this test.
    PinRecovery::setPublicKeyForTesting(std::nullopt);
}
