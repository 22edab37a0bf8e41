/*
 * Finds principals by sending a query datagram to several broadcast addresses and gathering the
 * JSON answers from the same socket. A search binds one UDP socket to a port the system picks,
 * then alternates between sending a round of queries and listening for a gap, and ends with a
 * longer listen for late answers. Both listening phases feed one result list, keyed by sender
 * address. The functions that write and read datagrams keep no state, so the answering side can
 * use them as well.
 */
#include "net/lan_discovery.h"

#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QUdpSocket>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

// Takes what is already queued and does not wait for more. A repeated answer from an address
// overwrites its entry in place, so the list keeps its order and the rounds add no duplicates.
void collectAnswers(QUdpSocket& socket, QList<FoundPrincipal>& found) {
    while (socket.hasPendingDatagrams()) {
        QByteArray datagram(static_cast<qsizetype>(socket.pendingDatagramSize()),
                            Qt::Uninitialized);
        QHostAddress sender;
        if (socket.readDatagram(datagram.data(), datagram.size(), &sender) < 0)
            continue;
        const std::optional<FoundPrincipal> answer = LanDiscovery::readAnswer(datagram, sender);
        if (!answer)
            continue;
        const auto same = std::find_if(found.begin(), found.end(), [&](const FoundPrincipal& f) {
            return f.address == answer->address;
        });
        if (same == found.end())
            found.append(*answer);
        else
            *same = *answer;
    }
}

// Reads answers until the deadline; false when the socket is lost. Qt closes
// it at the first quiet wait after a query that could not be sent (a network
// without a default route refuses 255.255.255.255): reopened on the same port,
// it goes on hearing the answers to the queries that did go out.
bool listenUntil(QUdpSocket& socket, quint16 port, Clock::time_point deadline,
                 QList<FoundPrincipal>& found) {
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        if (socket.state() != QAbstractSocket::BoundState &&
            !LanDiscovery::bindLocal(socket, QHostAddress(QHostAddress::AnyIPv4), port))
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // A remainder below one millisecond is cut to 0, which would make the loop spin until the
        // deadline; it waits 1 ms instead.
        if (socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, left.count()))))
            collectAnswers(socket, found);
    }
    return true;
}

}  // namespace

bool LanDiscovery::bindLocal(QUdpSocket& socket, const QHostAddress& address, quint16 port) {
    socket.setProxy(QNetworkProxy::NoProxy);
    return socket.bind(address, port);
}

QByteArray LanDiscovery::query() {
    return QByteArrayLiteral("SOYXEU-BRSPC-HX-KQ-LCTERYFBH");
}

bool LanDiscovery::isQuery(const QByteArray& datagram) {
    return QString::fromUtf8(datagram).trimmed() == QString::fromUtf8(query());
}

QByteArray LanDiscovery::answer(const QString& company, int port) {
    Json object = Json::object();
    object["company"] = company.toStdString();
    object["port"] = port;
    // With the replace handler a company name holding faulty UTF-8 is still sent, where the
    // default handler would throw.
    return QByteArray::fromStdString(object.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<FoundPrincipal> LanDiscovery::readAnswer(const QByteArray& datagram,
                                                       const QHostAddress& sender) {
    // Exceptions are turned off: a datagram that is not JSON gives a discarded value, which fails
    // the object test below.
    const Json object = Json::parse(datagram.toStdString(), nullptr, false);
    if (!object.is_object())
        return std::nullopt;
    FoundPrincipal found;
    bool isV4 = false;
    const quint32 v4 = sender.toIPv4Address(&isV4);
    found.address = isV4 ? QHostAddress(v4).toString() : sender.toString();
    const auto port = object.find("port");
    if (port != object.end() && port->is_number()) {
        // The range is tested while the value is still a double, since converting one that does
        // not fit an int is undefined. 7346.9 gives 7346; 70000 leaves the default port in place,
        // and the answer still counts.
        const double value = std::trunc(port->get<double>());
        if (value >= 0 && value <= std::numeric_limits<quint16>::max())
            found.port = static_cast<int>(value);
    }
    const auto company = object.find("company");
    if (company != object.end() && company->is_string())
        found.company = QString::fromStdString(company->get<std::string>());
    return found;
}

QList<QHostAddress> LanDiscovery::broadcastTargets() {
    QList<QHostAddress> targets{QHostAddress(QHostAddress::Broadcast)};
    for (const QHostAddress& ip : QNetworkInterface::allAddresses()) {
        if (ip.protocol() != QAbstractSocket::IPv4Protocol || ip.isLoopback() || ip.isLinkLocal())
            continue;
        const QHostAddress target((ip.toIPv4Address() & 0xFFFFFF00u) | 0xFFu);
        if (!targets.contains(target))
            targets.append(target);
    }
    return targets;
}

QList<FoundPrincipal> LanDiscovery::search() {
    Plan plan;
    plan.targets = broadcastTargets();
    return search(plan);
}

QList<FoundPrincipal> LanDiscovery::search(const Plan& plan) {
    QList<FoundPrincipal> found;
    QUdpSocket socket;
    if (!bindLocal(socket, QHostAddress(QHostAddress::AnyIPv4), 0))
        return found;
    // Remembered because a reopened socket must get this same port back: the answers are addressed
    // to it.
    const quint16 port = socket.localPort();
    // With the default plan this takes 3 rounds of 400 ms and then 3000 ms of lingering, 4200 ms
    // in all. A failed send is not checked, so one unreachable target does not keep the others
    // from being asked.
    for (int round = 0; round < plan.rounds; ++round) {
        for (const QHostAddress& target : plan.targets)
            socket.writeDatagram(query(), target, plan.port);
        if (!listenUntil(socket, port, Clock::now() + plan.gap, found))
            return found;
    }
    listenUntil(socket, port, Clock::now() + plan.linger, found);
    return found;
}
