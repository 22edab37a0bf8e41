#include "sign_in_fixture.h"

#include "auth/auth_service.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "net/lan_connection.h"
#include "net/lan_server.h"
#include "session/company_session.h"
#include "ui/auth/login_screen.h"

#include <QTest>

void SignInTest::SetUp() {
    applyKitTheme(false);
    AuthService::instance().resetForTesting();
    CompanyRegistry::unload();
    CompanyRegistry::load();
    CompanySession::open(CompanyRegistry::current());
}

void SignInTest::TearDown() {
    closeAllWindows();
    LanServer::instance().stop();
    LocalDb::instance().close();
    LanConnection::forget();
    CompanyRegistry::unload();
    AuthService::instance().resetForTesting();
}

LoginScreen* SignInTest::showLogin(int width, int height) {
    auto* login = new LoginScreen([this] { ++loggedIn_; });
    QWidget* host = showHost(login, width, height);
    host->setFocus();
    login->setFocus();
    QTest::qWait(10);
    return login;
}
