#include "support/lan_company.h"

#include "data/local_db.h"
#include "net/lan_server.h"
#include "net/lan_settings.h"
#include "net/remote_db.h"

#include <stdexcept>

LanCompany::LanCompany() {
    LocalDb& holder = LocalDb::instance();
    const QString file = holder.filePath();
    holder.database();  // the file exists, with its schema, before it is served
    holder.close();
    LanSettings::setToken(kCode);
    LanServer::Network loopback;
    loopback.bindAddress = QStringLiteral("127.0.0.1");
    loopback.discoveryPort = 0;
    loopback.broadcastTargets = {QHostAddress(QHostAddress::LocalHost)};
    loopback.broadcastPort = 9;
    LanServer& server = LanServer::instance();
    server.setNetwork(loopback);
    server.start(0, file, QStringLiteral("Empresa en la red"));
    if (!server.isRunning())
        throw std::runtime_error("the LAN server did not start on loopback");
    holder.attach(std::make_unique<RemoteDb>(QStringLiteral("127.0.0.1"), server.port(), kCode));
}

LanCompany::~LanCompany() {
    LocalDb::instance().close();
    LanServer::instance().stop();
    LanSettings::setToken({});
}
