/*
 * Sorts senders by address: each text is first reduced to one plain form, then local ranges are
 * admitted outright and any other address must equal an authorised entry.
 */
#include "net/lan_peer_check.h"

#include <QHostAddress>

#include <nlohmann/json.hpp>

namespace {

// An IPv4 sender reached through an IPv6 socket is judged as IPv4.
QHostAddress plain(const QString& text) {
    QHostAddress address(text.trimmed());
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    if (mapped)
        return QHostAddress(ipv4);
    return address;
}

bool inRange(const QHostAddress& address, const char* network, int prefix) {
    return address.isInSubnet(QHostAddress(QString::fromLatin1(network)), prefix);
}

}  // namespace

bool LanPeerCheck::isLocal(const QString& text) {
    const QHostAddress address = plain(text);
    if (address.isNull())
        return false;
    if (address.isLoopback() || address.isLinkLocal())
        return true;
    return inRange(address, "10.0.0.0", 8) || inRange(address, "172.16.0.0", 12) ||
           inRange(address, "192.168.0.0", 16) || inRange(address, "fc00::", 7);
}

bool LanPeerCheck::admits(const QString& text, const QStringList& authorised) {
    if (isLocal(text))
        return true;
    const QHostAddress address = plain(text);
    // Must precede the loop, since a malformed entry also becomes a null address and would compare
    // equal.
    if (address.isNull())
        return false;
    for (const QString& entry : authorised)
        if (plain(entry) == address)
            return true;
    return false;
}

std::string LanPeerCheck::refusedBody() {
    nlohmann::json body = nlohmann::json::object();
    body["ok"] = false;
    body["error"] =
        "Esta computadora no está autorizada para entrar a la PC principal desde fuera de la "
        "red local. En la PC principal, autorizá su dirección en Configuración, Varias cajas.";
    return body.dump();
}
