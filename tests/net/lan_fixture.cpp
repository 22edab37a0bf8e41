/*
 * Gives each LAN test a running server on loopback over a company database, and undoes the shared
 * state afterwards. The server, the pairing token and the connection status outlive a single test,
 * so SetUp sets them anew and TearDown stops the server before closing the principal's own
 * connection.
 */
#include "lan_fixture.h"

#include "db/company_db_opener.h"
#include "net/lan_connection.h"
#include "net/lan_settings.h"
#include "support/lan_company.h"

void LanFixture::SetUp() {
    dbPath_ = data_.filePath(QStringLiteral("empresa.db"));
    principal_ = CompanyDbOpener::open(dbPath_, false);
    LanSettings::setToken(kCode);
    // The settings go in before the start, replacing whatever an earlier test left on the shared
    // server.
    server().setNetwork(LanCompany::loopback());
    server().setIdleLimit(LanServer::kIdleLimit);
    startServer();
}

void LanFixture::TearDown() {
    server().stop();
    principal_->close();
    LanSettings::setToken({});
    LanConnection::forget();
}

void LanFixture::startServer() {
    // Port 0 lets the system pick a free one; callers read it from server().port().
    server().start(0, dbPath_, kCompany);
    ASSERT_TRUE(server().isRunning());
}

std::unique_ptr<RemoteDb> LanFixture::remote(const QString& code, bool watched) const {
    return std::make_unique<RemoteDb>(QStringLiteral("127.0.0.1"), server().port(), code, watched);
}

httplib::Result LanFixture::post(const std::string& body, const std::string& code,
                                 const std::string& path) const {
    httplib::Client client("127.0.0.1", server().port());
    httplib::Headers headers;
    // An empty code sends no header at all, which differs from sending an empty one.
    if (!code.empty())
        headers.emplace("x-tavrin-token", code);
    return client.Post(path, headers, body, "application/json");
}

qint64 LanFixture::count(const QString& table, const QString& where) const {
    const QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM ") + table +
                        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    return principal_->rawQuery(sql).first().toInt(QStringLiteral("n"));
}
