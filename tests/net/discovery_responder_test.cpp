#include "net/discovery_responder.h"

#include "net/lan_discovery.h"
#include "support/wait_until.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const QByteArray kAnswer = LanDiscovery::answer(QStringLiteral("Pulpería La Esquina"), 7345);

DiscoveryResponder::Setup onLoopback(const QByteArray& answer) {
    DiscoveryResponder::Setup setup;
    setup.bindAddress = QHostAddress(QHostAddress::LocalHost);
    setup.answer = answer;
    return setup;
}

QList<FoundPrincipal> searchOn(quint16 port) {
    LanDiscovery::Plan plan;
    plan.targets = {QHostAddress(QHostAddress::LocalHost)};
    plan.port = port;
    plan.rounds = 1;
    plan.gap = 100ms;
    plan.linger = 300ms;
    return LanDiscovery::search(plan);
}

// Whether another socket could take the port now (it lets it go at once).
bool portIsFree(quint16 port) {
    QUdpSocket other;
    return other.bind(QHostAddress(QHostAddress::LocalHost), port, QUdpSocket::DontShareAddress);
}

// Reads `count` datagrams, or fewer when they stop coming.
int received(QUdpSocket& listener, int count) {
    int got = 0;
    for (; got < count && listener.waitForReadyRead(3000); ++got)
        listener.receiveDatagram();
    return got;
}

}  // namespace

TEST(DiscoveryResponder, ABroadcastTheNetworkRefusesLeavesQueriesAnswered) {
    QUdpSocket listener;
    ASSERT_TRUE(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
    DiscoveryResponder::Setup setup = onLoopback(kAnswer);
    // A socket on loopback cannot send to 240.0.0.1: every broadcast fails
    // on this PC, nothing leaves it.
    setup.broadcastTargets = {QHostAddress(QStringLiteral("240.0.0.1")),
                              QHostAddress(QHostAddress::LocalHost)};
    setup.broadcastPort = listener.localPort();
    setup.broadcastInterval = 20ms;
    DiscoveryResponder responder;
    ASSERT_TRUE(responder.start(setup));

    // Between these broadcasts the responder waited for queries in vain,
    // which is when Qt closes a socket that a failed send left in error.
    ASSERT_EQ(received(listener, 3), 3);
    EXPECT_FALSE(portIsFree(responder.port()));
    const QList<FoundPrincipal> found = searchOn(responder.port());
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().company, QStringLiteral("Pulpería La Esquina"));
}

TEST(DiscoveryResponder, ASocketClosedAfterAFailedAnswerIsReopenedOnTheSamePort) {
    // Too big for one datagram: answering fails, and Qt closes the socket.
    DiscoveryResponder responder;
    ASSERT_TRUE(responder.start(onLoopback(QByteArray(70000, 'x'))));
    const quint16 port = responder.port();
    EXPECT_TRUE(searchOn(port).isEmpty());
    ASSERT_TRUE(waitUntil([port] { return portIsFree(port); }));
    EXPECT_TRUE(waitUntil([port] { return !portIsFree(port); }));
    EXPECT_EQ(responder.port(), port);
}
