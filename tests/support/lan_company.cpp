/*
 * Moves the company's database holder from its local file to a remote connection, served by a LAN
 * server in the same process. The constructor starts the server and then attaches the client; the
 * destructor closes the client first and then stops the server.
 */
#include "support/lan_company.h"

#include "data/company/local_db.h"
#include "data/stock/lan_audit_finish_operation.h"
#include "data/stock/lan_transfer_operation.h"
#include "net/lan_settings.h"
#include "net/remote_db.h"
#include "selling/lan_sale_operation.h"

#include <stdexcept>

LanServer::Network LanCompany::loopback() {
    LanServer::Network network;
    network.bindAddress = QStringLiteral("127.0.0.1");
    network.discoveryPort = 0;
    network.broadcastTargets = {QHostAddress(QHostAddress::LocalHost)};
    network.broadcastPort = 9;
    return network;
}

LanCompany::LanCompany() {
    LocalDb& holder = LocalDb::instance();
    const QString file = holder.filePath();
    holder.database();  // the file exists, with its schema, before it is served
    holder.close();
    LanSettings::setToken(kCode);
    LanServer& server = LanServer::instance();
    server.setNetwork(loopback());
    // The operations are offered before the start, so they are in place when the first client
    // connects.
    LanSaleOperation::offerOn(server);
    LanAuditFinishOperation::offerOn(server);
    LanTransferOperation::offerOn(server);
    // Passes 0 as the port; the one actually in use is read back from the server below.
    server.start(0, file, QStringLiteral("Empresa en la red"));
    if (!server.isRunning())
        throw std::runtime_error("the LAN server did not start on loopback");
    reachThrough(server.port());
}

void LanCompany::reachThrough(int port) {
    LocalDb& holder = LocalDb::instance();
    holder.close();
    holder.attach(std::make_unique<RemoteDb>(QStringLiteral("127.0.0.1"), port, kCode));
}

LanCompany::~LanCompany() {
    LocalDb::instance().close();
    LanServer::instance().stop();
    LanSettings::setToken({});
}
