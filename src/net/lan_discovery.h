#pragma once

#include "net/found_principal.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>

#include <chrono>
#include <optional>

class QUdpSocket;

// The register's search for principal PCs on the local network by UDP
// broadcast, and the datagrams that the principal's responder understands.
class LanDiscovery {
public:
    static constexpr quint16 kPort = 7346;

    // Where and how a search asks.
    struct Plan {
        QList<QHostAddress> targets;
        quint16 port = kPort;
        int rounds = 3;
        std::chrono::milliseconds gap{400};
        std::chrono::milliseconds linger{3000};
    };

    // The standard search: blocks about 4.2 s, so run it off the UI thread.
    static QList<FoundPrincipal> search();
    // Never fails: a failure ends it early with what was found. Answers in the
    // order their addresses first answered, one per address (the latest).
    static QList<FoundPrincipal> search(const Plan& plan);

    // 255.255.255.255, then a.b.c.255 of every IPv4 interface address
    // (loopback and link-local left out).
    static QList<QHostAddress> broadcastTargets();

    // Binds without any system proxy lookup: discovery stays on the local network.
    static bool bindLocal(QUdpSocket& socket, const QHostAddress& address, quint16 port);

    static QByteArray query();
    // The query text, blanks and line breaks around it allowed.
    static bool isQuery(const QByteArray& datagram);
    static QByteArray answer(const QString& company, int port);
    static std::optional<FoundPrincipal> readAnswer(const QByteArray& datagram,
                                                    const QHostAddress& sender);
};
