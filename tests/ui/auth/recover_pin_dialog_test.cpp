/*
 * Follows PIN recovery from a signed unlock code to a new administrator PIN, both through the
 * sign-in link and on the dialog directly. Each test makes its own key pair and gives PinRecovery
 * the public half, so codes signed here are accepted without the real key. A code holds for one
 * installation and date, which is why the clock is fixed and the installation's own id is signed.
 * The dialog works in two steps: comprobar must accept the code before guardar can store a PIN,
 * and refused codes count in AuthService like wrong PINs.
 */
#include "ui/auth/recover_pin_dialog.h"

#include "auth/auth_service.h"
#include "auth/pin_recovery.h"
#include "core/installation_id.h"
#include "data/people/user_repository.h"
#include "recovery/recovery_key_pair.h"
#include "sign_in_fixture.h"
#include "support/fixed_clock.h"
#include "support/test_users.h"
#include "ui/auth/login_screen.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/text/app_label.h"
#include "ui/users/user_form.h"
#include "ui/users/users_page.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kRefused = QStringLiteral(
    "Ese código de desbloqueo no sirve para este equipo o ya venció. Pedile uno nuevo a Olvantec.");

// Both members are built before SetUp runs, so time is already fixed and the key pair exists when
// the public key is installed.
class RecoverPinTest : public SignInTest {
protected:
    void SetUp() override {
        SignInTest::SetUp();
        PinRecovery::setPublicKeyForTesting(signer.publicKeyBase64());
    }
    void TearDown() override {
        // The replaced key is static state that would outlast the test, so it is cleared before
        // the base fixture is taken down.
        PinRecovery::setPublicKeyForTesting(std::nullopt);
        SignInTest::TearDown();
    }
    // A code for today, pasted the way it comes out of a chat: in two lines.
    QString todaysCode() const {
        QString code = signer.code(InstallationId::get(), clock.now().date());
        code.insert(43, QStringLiteral("\n"));
        return code;
    }
    static void press(RecoverPinDialog* dialog) {
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    }
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 15))};
    RecoveryKeyPair signer = RecoveryKeyPair::generate();
};

}  // namespace

TEST_F(RecoverPinTest, FromTheSignInLinkToANewPin) {
    // Moves the administrator off the factory PIN; while that PIN works, the sign-in screen hides
    // the recovery link.
    UserRepository().resetPin(principalAdminId(), "97531");
    addTestUser("Bertha", AppUser::kCajero, "246802");
    LoginScreen* login = showLogin();
    login->setRecoverPin(&showRecoverPin);
    // Leaves one digit typed, so that the empty PIN checked after the recovery proves the screen
    // cleared it.
    login->tapDigit("1");
    auto* link = login->findChild<QPushButton*>("RecoverPin");
    ASSERT_TRUE(link && link->isVisible()) << "no factory PIN left, so the link shows";

    whenDialogOpens([this](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<RecoverPinDialog*>(overlay);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->installationId(), InstallationId::get());
        // The signature and the date are right and only the installation differs, so the refusal
        // must come from the id.
        dialog->codeField()->setPlainText(signer.code("OTRA-PC", clock.now().date()));
        press(dialog);
        EXPECT_FALSE(dialog->isVerified());
        EXPECT_EQ(dialog->error(), kRefused);
        dialog->codeField()->setPlainText(todaysCode());
        EXPECT_EQ(dialog->error(), "") << "typing clears the error";
        press(dialog);
        ASSERT_TRUE(dialog->isVerified());
        EXPECT_EQ(dialog->actionButton()->text(), "Guardar el PIN nuevo");
        ASSERT_TRUE(dialog->adminLine());
        EXPECT_FALSE(dialog->adminList()) << "one administrator, no list";
        EXPECT_EQ(dialog->adminLine()->text(), "Administrador: Administrador");

        const struct {
            const char* label;
            const char* pin;
            const char* repeat;
            QString error;
        } refusals[] = {
            {"three digits", "123", "123", "El PIN tiene que ser de al menos 4 números."},
            {"two different entries", "4321", "4322", "Los dos PIN no coinciden."},
            {"a cashier's PIN", "246802", "246802",
             "Ese PIN ya lo usa Bertha. Como se entra sólo con el PIN, el sistema no podría "
             "distinguirlos: las ventas y la caja quedarían a nombre de uno solo."},
        };
        // A refused PIN keeps the dialog open and the code verified, so all the cases run on the
        // same dialog, and each has to replace the previous error with its own.
        for (const auto& r : refusals) {
            SCOPED_TRACE(r.label);
            dialog->pinField()->setText(r.pin);
            dialog->repeatField()->setText(r.repeat);
            press(dialog);
            EXPECT_EQ(dialog->error(), r.error);
            EXPECT_TRUE(dialog->isVisible());
        }
        dialog->pinField()->setText("4321");
        dialog->repeatField()->setText("4321");
        // Return in the second field saves, with no click on the button.
        QTest::keyClick(dialog->repeatField(), Qt::Key_Return);
    });
    QTest::mouseClick(link, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(login->typedPin(), "");
    EXPECT_EQ(newestToast(), "Listo, ya podés entrar con el PIN nuevo");
    EXPECT_TRUE(UserRepository().authenticate(principalAdminId(), "4321"))
        << "the principal's PIN was reset";
    // The code for another installation had been refused earlier in this dialog, so a zero here
    // shows that the count was reset.
    EXPECT_EQ(AuthService::instance().failedAttempts(), 0) << "the accepted code cleared the count";
}

TEST_F(RecoverPinTest, CopyPasteAndChoosingAmongAdministrators) {
    // A second administrator makes the dialog offer a list in place of the single line.
    const qint64 zoila = addTestUser("Zoila", AppUser::kAdmin, "333333");
    RecoverPinDialog dialog(nullptr);
    dialog.copyInstallationId();
    EXPECT_EQ(QApplication::clipboard()->text(), InstallationId::get());

    QApplication::clipboard()->setText(QStringLiteral("  \n"));
    dialog.pasteCode();
    EXPECT_EQ(dialog.codeField()->toPlainText(), "") << "nothing to paste";
    QApplication::clipboard()->setText(QStringLiteral("  ") + todaysCode() + QStringLiteral("\n"));
    dialog.pasteCode();
    // Pasting trims the ends but keeps the line break inside the code. todaysCode() is called
    // again here, so the signer must give the same code for the same id and date.
    EXPECT_EQ(dialog.codeField()->toPlainText(), todaysCode());
    dialog.comprobar();
    ASSERT_TRUE(dialog.isVerified());

    ASSERT_TRUE(dialog.adminList());
    EXPECT_EQ(dialog.adminList()->itemText(0), "Administrador  (admin)");
    EXPECT_EQ(dialog.adminList()->itemText(1), "Zoila  (zoila)");
    // Picks the entry that is not selected by default; the two checks at the end show that the new
    // PIN went to Zoila alone.
    dialog.adminList()->setCurrentIndex(1);
    dialog.pinField()->setText("8642");
    dialog.repeatField()->setText("8642");
    dialog.guardar();
    EXPECT_TRUE(UserRepository().authenticate(zoila, "8642"));
    EXPECT_FALSE(UserRepository().authenticate(principalAdminId(), "8642"));
}

TEST_F(RecoverPinTest, RefusedCodesLockLikeWrongPins) {
    RecoverPinDialog dialog(nullptr);
    // The condition is <=, so this makes one refusal more than the free attempts, with a different
    // text each time. The clock does not move, so the lock is still on when the right code is
    // tried.
    for (int attempt = 0; attempt <= AuthService::kFreeAttempts; ++attempt) {
        dialog.codeField()->setPlainText(QStringLiteral("no-sirve-%1").arg(attempt));
        dialog.comprobar();
    }
    dialog.codeField()->setPlainText(todaysCode());
    dialog.comprobar();
    EXPECT_FALSE(dialog.isVerified()) << "a right code waits out the lock";
    EXPECT_TRUE(dialog.error().startsWith("Demasiados intentos. Esperá "));
}

TEST_F(RecoverPinTest, CancelGivesFalse) {
    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->closeButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(showRecoverPin(nullptr));
}

TEST_F(RecoverPinTest, FactoryNoticeGoesOnceTheUsersPageChangesThePin) {
    EXPECT_TRUE(showLogin()->showsFactoryNotice());
    closeAllWindows();
    // Signing in with the factory PIN also confirms that it still works before the users page
    // replaces it.
    ASSERT_TRUE(AuthService::instance().loginConPin("5820"));
    auto* page = new UsersPage;
    showHost(page, 1366, 768);
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* form = qobject_cast<UserForm*>(overlay);
        ASSERT_TRUE(form);
        // Types into the form key by key, as a user would, instead of setting the text.
        QTest::keyClicks(form->pinField(), "864213");
        QTest::mouseClick(form->actionButton(), Qt::LeftButton);
    });
    page->openForm(UserRepository().all().first());
    closeAllWindows();
    // The user signed in above is signed out before the last sign-in screen is built.
    AuthService::instance().logout();
    EXPECT_FALSE(showLogin()->showsFactoryNotice());
}
