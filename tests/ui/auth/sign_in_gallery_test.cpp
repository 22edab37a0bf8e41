// Renders the sign-in screen, wide and narrow, light and dark, to PNG files in
// <build>/tests/gallery so they can be looked at.
#include "data/company_registry.h"
#include "sign_in_fixture.h"
#include "ui/auth/login_screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

TEST_F(SignInTest, GalleryOfTheSignInScreen) {
    CompanyRegistry::create("Ferretería El Martillo");
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(dir);
    const struct {
        const char* name;
        QSize size;
    } shots[] = {{"sign-in-wide", {1366, 768}}, {"sign-in-full-hd", {1920, 1080}}, {"sign-in-narrow", {420, 860}}};
    for (const bool dark : {false, true}) {
        applyKitTheme(dark);
        for (const auto& shot : shots) {
            LoginScreen* login = showLogin(shot.size.width(), shot.size.height());
            login->tapDigit("5");
            login->tapDigit("8");
            QTest::qWait(200);
            const QString file = QStringLiteral("%1/%2-%3.png").arg(dir, shot.name, dark ? "dark" : "light");
            EXPECT_TRUE(login->window()->grab().save(file));
            closeAllWindows();
        }
    }
    applyKitTheme(false);
}
