/*
 * Measures the LAN traffic of a piece of work by swapping the open database for a connection
 * through the proxy, then back to a direct one when the work ends.
 */
#include "counted_lan_company.h"

#include "data/company/local_db.h"
#include "net/lan_server.h"
#include "net/remote_db.h"

#include <QScopeGuard>

#include <memory>

CountedLanCompany::CountedLanCompany() : proxy_(LanServer::instance().port()) {}

// Before the proxy stops, so no call of the register is cut halfway.
CountedLanCompany::~CountedLanCompany() {
    LocalDb::instance().close();
}

CountedLanCompany::Traffic CountedLanCompany::trafficOf(const std::function<void()>& work,
                                                       const std::function<void()>& warmUp) {
    attachTo(proxy_.port());
    // Runs after the counts in the return value are read, and also when the work throws, so the
    // holder does not stay on the proxy.
    const auto direct = qScopeGuard([] { attachTo(LanServer::instance().port()); });
    if (warmUp)
        warmUp();
    proxy_.resetCounts();
    work();
    return {proxy_.bytesToServer(), proxy_.bytesToClient(), proxy_.requests()};
}

void CountedLanCompany::attachTo(int port) {
    LocalDb& holder = LocalDb::instance();
    holder.close();
    holder.attach(std::make_unique<RemoteDb>(QStringLiteral("127.0.0.1"), port, LanCompany::kCode));
}
