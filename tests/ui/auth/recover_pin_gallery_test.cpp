// Renders the PIN recovery dialog, both steps, wide and phone-sized, light and
// dark, to PNG files in <build>/tests/gallery so they can be looked at.
#include "auth/auth_service.h"
#include "auth/pin_recovery.h"
#include "core/installation_id.h"
#include "data/user_repository.h"
#include "sign_in_fixture.h"
#include "support/recovery_signer.h"
#include "ui/auth/login_screen.h"
#include "ui/auth/recover_pin_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

TEST_F(SignInTest, GalleryOfPinRecovery) {
    const RecoverySigner signer;
    PinRecovery::setPublicKeyForTesting(signer.publicKeyBase64());
    AppUser zoila;
    zoila.name = "Zoila Andino";
    zoila.username = "zoila";
    zoila.role = AppUser::kAdmin;
    zoila.pin = "333333";
    UserRepository().create(zoila);
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(dir);
    const struct {
        const char* name;
        QSize size;
    } sizes[] = {{"wide", {1366, 768}}, {"phone", {390, 844}}};
    for (const bool dark : {false, true}) {
        applyKitTheme(dark);
        for (const auto& size : sizes) {
            const QString suffix =
                QStringLiteral("%1-%2.png").arg(size.name, dark ? "dark" : "light");
            LoginScreen* login = showLogin(size.size.width(), size.size.height());
            whenDialogOpens([&](AppModalOverlay* overlay) {
                auto* dialog = static_cast<RecoverPinDialog*>(overlay);
                dialog->codeField()->setPlainText("no-sirve");
                dialog->comprobar();
                settleLayouts();
                QTest::qWait(50);
                EXPECT_TRUE(dialog->grab().save(dir + "/recover-pin-code-" + suffix));
                dialog->codeField()->setPlainText(
                    signer.code(InstallationId::get(), QDate::currentDate()));
                dialog->comprobar();
                settleLayouts();
                QTest::qWait(50);
                EXPECT_TRUE(dialog->grab().save(dir + "/recover-pin-new-" + suffix));
                dialog->reject();
            });
            showRecoverPin(login);
            closeAllWindows();
            AuthService::instance().resetForTesting();
        }
    }
    PinRecovery::setPublicKeyForTesting(std::nullopt);
    applyKitTheme(false);
}
