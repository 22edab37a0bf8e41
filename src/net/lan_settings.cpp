/*
 * Keeps the LAN role, pairing code and port in process-wide variables behind one mutex, filled
 * from the machine store by load and written back by save. The setters change memory alone, so a
 * change is lost unless save follows. Until load runs, the code is empty and the port is the
 * default. LanServer::start takes its own copy of the code, so a new one counts from the next
 * start.
 */
#include "net/lan_settings.h"

#include "core/global_store.h"
#include "core/machine_numbers.h"
#include "net/pairing_code.h"

#include <QNetworkInterface>

#include <mutex>

namespace {

std::mutex gMutex;
bool gPrincipal = false;
QString gToken;
int gPort = LanSettings::kDefaultPort;

const QString kPrincipalKey = QStringLiteral("lan_principal");
const QString kTokenKey = QStringLiteral("lan_token");
const QString kPortKey = QLatin1String(MachineNumbers::kLanPort.name);

}  // namespace

void LanSettings::load() {
    std::lock_guard lock(gMutex);
    gPrincipal = GlobalStore::get(kPrincipalKey) == QLatin1String("1");
    gPort = MachineNumbers::read(MachineNumbers::kLanPort);
    gToken = GlobalStore::get(kTokenKey);
    if (gToken.isEmpty()) {
        // newToken takes no lock, so it can run here; gMutex is not recursive, and calling token
        // or save would deadlock.
        gToken = newToken();
        GlobalStore::set(kTokenKey, gToken);
    }
}

void LanSettings::save() {
    std::lock_guard lock(gMutex);
    GlobalStore::setMany({{kPrincipalKey, gPrincipal ? QStringLiteral("1") : QStringLiteral("0")},
                          {kTokenKey, gToken},
                          {kPortKey, QString::number(gPort)}});
}

bool LanSettings::principal() {
    std::lock_guard lock(gMutex);
    return gPrincipal;
}

void LanSettings::setPrincipal(bool principal) {
    std::lock_guard lock(gMutex);
    gPrincipal = principal;
}

QString LanSettings::token() {
    std::lock_guard lock(gMutex);
    return gToken;
}

void LanSettings::setToken(const QString& token) {
    std::lock_guard lock(gMutex);
    gToken = token;
}

int LanSettings::port() {
    std::lock_guard lock(gMutex);
    return gPort;
}

QString LanSettings::newToken() {
    return PairingCode::generate();
}

// Duplicates are kept, and a PC with no usable address gets an empty list.
QStringList LanSettings::localAddresses() {
    QStringList addresses;
    for (const QNetworkInterface& networkInterface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : networkInterface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.isNull() || ip.isLoopback() || ip.isLinkLocal())
                continue;
            addresses.append(ip.toString());
        }
    }
    return addresses;
}
