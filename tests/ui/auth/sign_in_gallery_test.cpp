// Renders the sign-in screen, wide and narrow, light and dark, to PNG files in
// <build>/tests/gallery so they can be looked at.
#include "auth/auth_service.h"
#include "data/company/company_registry.h"
#include "sign_in_fixture.h"
#include "support/fixed_clock.h"
#include "support/layout_check.h"
#include "ui/auth/login_screen.h"
#include "ui/companies/company_manager_dialog.h"
#include "ui/companies/connect_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/text/app_label.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

QString galleryFile(const QString& name, bool dark) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(dir);
    return QStringLiteral("%1/%2-%3.png").arg(dir, name, dark ? "dark" : "light");
}

// Every text of the screen shows all its lines: its label is as tall as its
// width asks, and none of it lies outside the card.
void expectNoTextCut(LoginScreen* login) {
    const QWidget* card = login->findChild<QWidget*>("LoginCard");
    ASSERT_TRUE(card);
    // The card and the labels have different parents, so both rectangles are mapped to the login
    // screen before they are compared.
    const QRect inCard(card->mapTo(login, QPoint(0, 0)), card->size());
    for (AppLabel* label : login->findChildren<AppLabel*>()) {
        if (!label->isVisible() || !label->wordWrap())
            continue;
        // heightForWidth gives the height the wrapped text needs at the label's present width; a
        // label lower than that would lose its last lines.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->text().toStdString();
        const QRect shown(label->mapTo(login, QPoint(0, 0)), label->size());
        EXPECT_TRUE(inCard.contains(shown)) << label->text().toStdString();
    }
}

}  // namespace

// The second company makes the screen show a choice of businesses. Each theme and size gets a new
// screen, and its windows are closed before the next one opens.
TEST_F(SignInTest, GalleryOfTheSignInScreen) {
    CompanyRegistry::create("Ferretería El Martillo");
    const struct {
        const char* name;
        QSize size;
    } shots[] = {{"sign-in-wide", {1366, 768}},
                 {"sign-in-laptop", {1024, 768}},
                 {"sign-in-full-hd", {1920, 1080}},
                 {"sign-in-phone", {390, 844}},
                 {"sign-in-360", {360, 740}}};
    for (const bool dark : {false, true}) {
        applyKitTheme(dark);
        for (const auto& shot : shots) {
            LoginScreen* login = showLogin(shot.size.width(), shot.size.height());
            // Two digits are entered so the picture shows a code partly typed.
            login->tapDigit("5");
            login->tapDigit("8");
            QTest::qWait(200);
            expectFitsAndSave(login->window(), galleryFile(shot.name, dark));
            const auto* outer = login->findChild<QScrollArea*>("LoginScroll");
            EXPECT_FALSE(outer->horizontalScrollBar()->isVisible()) << shot.name;
            closeAllWindows();
        }
    }
    // The theme outlasts the test, so it is set back to light for what runs next.
    applyKitTheme(false);
}

TEST_F(SignInTest, TheCountdownAndTwoNoticesShowWhole) {
    // A company list that went missing leaves its notice; the open company
    // failed to open as well.
    QFile::remove(CompanyRegistry::listPath());
    // The list and its .bak copy both go before the reload, so load finds neither and leaves the
    // startup notice that the assertion below requires.
    QFile::remove(CompanyRegistry::listPath() + ".bak");
    CompanyRegistry::unload();
    CompanyRegistry::load();
    ASSERT_FALSE(CompanyRegistry::startupNotice().isEmpty());
    // With the clock held still, the lockout doesn't run down while the screens are drawn, and the
    // message reads exactly 30 seconds in both themes.
    const FixedClock clock(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    // Five wrong codes in a row bring on the lockout. It is kept in AuthService and not in the
    // screen, so one round serves both login screens of the loop.
    for (int i = 0; i < 5; ++i)
        AuthService::instance().loginConPin("1111");
    for (const bool dark : {false, true}) {
        applyKitTheme(dark);
        LoginScreen* login = showLogin(1366, 768);
        login->setOpenError(
            "No se pudo abrir el negocio «Mi Negocio»: El archivo de este negocio está dañado o "
            "no es una base de datos de Tavrin.\nDetalle: file is not a database");
        settleLayouts();
        EXPECT_EQ(login->messageText(), "Demasiados intentos. Esperá 30 segundo(s).");
        expectNoTextCut(login);
        expectFitsAndSave(login->window(), galleryFile("sign-in-lockout-notices", dark));
        closeAllWindows();
    }
    applyKitTheme(false);
}

// Shows the manager with three kinds of entry: the first company, another local one and a remote
// one. Each dialog is opened in turn over the same login screen, and every handler rejects its
// dialog so that the call that opened it can return.
TEST_F(SignInTest, GalleryOfTheCompanyDialogs) {
    CompanyRegistry::create("Ferretería El Martillo");
    CompanyRegistry::createRemote("192.168.1.20", "Farmacia San Rafael", 7345, "ABC-DEF-GHJ");
    // A fixed result stands in for the network search, so the picture doesn't depend on which PCs
    // answer.
    ConnectDialog::setSearch([] {
        return QList<FoundPrincipal>{{"192.168.1.20", 7345, "Farmacia San Rafael de Tegucigalpa"}};
    });
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        LoginScreen* login = showLogin(size.width(), size.height());
        whenDialogOpens([&](AppModalOverlay* manager) {
            expectFitsAndSave(manager, galleryDir() + "/company-manager-" + suffix);
            manager->reject();
        });
        showCompanyManager(login);
        // The name of a new company, asked over the list: its field shows whole.
        whenDialogOpens([&](AppModalOverlay* manager) {
            // The handlers are nested: the one for the name prompt has to be set before the click
            // that opens the prompt. The click comes back once the prompt is rejected, and only
            // then is the manager closed.
            whenDialogOpens([&](AppModalOverlay* prompt) {
                expectFitsAndSave(prompt, galleryDir() + "/company-new-" + suffix);
                prompt->reject();
            });
            for (QPushButton* button : manager->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("Nueva empresa"))
                    QTest::mouseClick(button, Qt::LeftButton);
            manager->reject();
        });
        showCompanyManager(login);
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = static_cast<ConnectDialog*>(overlay);
            ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isSearching(); }, 5000));
            expectFitsAndSave(dialog, galleryDir() + "/connect-found-" + suffix);
            // The same dialog is switched to manual entry after its first picture, so both forms
            // come from one opening.
            dialog->setManual(true);
            expectFitsAndSave(dialog, galleryDir() + "/connect-manual-" + suffix);
            dialog->reject();
        });
        showConnectToPrincipal(login);
        closeAllWindows();
    });
    // Takes the stub out again, since the setting is static and would outlast this test.
    ConnectDialog::setSearch({});
}
