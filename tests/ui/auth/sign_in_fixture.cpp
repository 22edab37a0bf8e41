/*
 * Gives sign-in tests a first company opened from a newly loaded registry and, on request, a
 * principal PC played by this process's own LAN server on loopback. The server, registry, database
 * and authentication service are shared by the whole process, so state is reset around each test.
 * A login screen is handed out only once its factory-notice check has ended.
 */
#include "sign_in_fixture.h"

#include "auth/auth_service.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "db/company_db_opener.h"
#include "net/lan_connection.h"
#include "net/lan_discovery.h"
#include "net/lan_server.h"
#include "net/lan_settings.h"
#include "session/company_session.h"
#include "support/wait_until.h"
#include "ui/auth/login_screen.h"

#include <QTest>

LoopbackPrincipal::LoopbackPrincipal(const QString& path, const QString& name)
    : db_(CompanyDbOpener::open(path, false)), path_(path), name_(name) {
    db_->execute("UPDATE business SET name = ?", {name});
    LanSettings::setToken(kCode);
    // Port 0 asks the system for a free port. The one received is kept in port_, because registers
    // already paired know the principal by it and serveAgain must reuse it.
    LanServer::instance().start(0, path, name);
    port_ = LanServer::instance().port();
}

void LoopbackPrincipal::serveAgain() {
    if (LanServer::instance().isRunning())
        return;
    LanSettings::setToken(kCode);
    LanServer::instance().start(port_, path_, name_);
}

LoopbackPrincipal::~LoopbackPrincipal() {
    // Serving ends before the company file is closed.
    LanServer::instance().stop();
    db_->close();
}

int LoopbackPrincipal::port() const { return LanServer::instance().port(); }

QList<FoundPrincipal> LoopbackPrincipal::search() {
    LanDiscovery::Plan plan;
    plan.targets = {QHostAddress(QHostAddress::LocalHost)};
    plan.port = LanServer::instance().discoveryPort();
    plan.rounds = 1;
    plan.linger = std::chrono::milliseconds(600);
    return LanDiscovery::search(plan);
}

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
    EXPECT_TRUE(waitUntil([login] { return !login->checksFactoryNotice(); }));
    return login;
}
