/*
 * Covers how a register finds the principal on the LAN over UDP: the search that sends queries and
 * gathers answers, the server's periodic broadcast, and the parsing of both texts. The fixture
 * tests use the real server on loopback, the plain ones call LanDiscovery directly or play the
 * principal with a bare socket. Wherever a FoundPrincipal is compared, its address is that of the
 * datagram's sender and its port is the one announced.
 */
#include "lan_fixture.h"

#include "net/lan_discovery.h"

#include <QUdpSocket>

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

// Short waits keep the tests quick. The number of rounds is left at the plan's default, so a
// caller that needs a single query must set it.
LanDiscovery::Plan loopbackPlan(quint16 port) {
    LanDiscovery::Plan plan;
    plan.targets = {QHostAddress(QHostAddress::LocalHost)};
    plan.port = port;
    plan.gap = 100ms;
    plan.linger = 300ms;
    return plan;
}

class LanDiscoveryTest : public LanFixture {};

}  // namespace

TEST_F(LanDiscoveryTest, ASearchOnLoopbackFindsTheServer) {
    ASSERT_NE(server().discoveryPort(), 0);
    const QList<FoundPrincipal> found =
        LanDiscovery::search(loopbackPlan(server().discoveryPort()));
    ASSERT_EQ(found.size(), 1);
    // The port reported is the one the server takes requests on, not the discovery port the query
    // was sent to.
    EXPECT_EQ(found.first(),
              (FoundPrincipal{QStringLiteral("127.0.0.1"), server().port(), kCompany}));
}

TEST_F(LanDiscoveryTest, TheServerBroadcastsItsAnswerPeriodically) {
    QUdpSocket listener;
    // Bound before the server starts again, so the port is known for the settings below and an
    // early broadcast waits in the socket.
    ASSERT_TRUE(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
    LanServer::Network network;
    network.bindAddress = QStringLiteral("127.0.0.1");
    network.discoveryPort = 0;
    network.broadcastTargets = {QHostAddress(QHostAddress::LocalHost)};
    network.broadcastPort = listener.localPort();
    network.broadcastInterval = 100ms;
    server().setNetwork(network);
    // SetUp has already started the server without these settings; this second start puts them to
    // use.
    startServer();
    ASSERT_TRUE(listener.waitForReadyRead(3000));
    QByteArray datagram(static_cast<qsizetype>(listener.pendingDatagramSize()), Qt::Uninitialized);
    QHostAddress sender;
    listener.readDatagram(datagram.data(), datagram.size(), &sender);
    EXPECT_EQ(LanDiscovery::readAnswer(datagram, sender),
              (FoundPrincipal{QStringLiteral("127.0.0.1"), server().port(), kCompany}));
}

TEST(LanDiscovery, OnlyTheQueryTextIsAQuery) {
    EXPECT_EQ(LanDiscovery::query().size(), 28);
    EXPECT_TRUE(LanDiscovery::isQuery(LanDiscovery::query()));
    // Surrounding whitespace is ignored, but letter case and extra characters are not.
    EXPECT_TRUE(LanDiscovery::isQuery(" \n" + LanDiscovery::query() + " \r\n"));
    EXPECT_FALSE(LanDiscovery::isQuery(LanDiscovery::query().toLower()));
    EXPECT_FALSE(LanDiscovery::isQuery(LanDiscovery::query() + "X"));
    EXPECT_FALSE(LanDiscovery::isQuery(QByteArray("\xff\xfe", 2)));
}

TEST(LanDiscovery, AnswersAreReadLeniently) {
    const QHostAddress sender(QStringLiteral("192.168.1.30"));
    struct Case {
        const char* datagram;
        std::optional<FoundPrincipal> expected;
    };
    // A real such as 7400.0 is accepted as a port. A missing or mistyped port becomes 7345 and a
    // missing or mistyped company becomes empty; only something other than a JSON object is
    // rejected.
    const Case cases[] = {
        {R"({"company":"Tienda","port":7400.0})", FoundPrincipal{"192.168.1.30", 7400, "Tienda"}},
        {R"({"company":"Tienda"})", FoundPrincipal{"192.168.1.30", 7345, "Tienda"}},
        {R"({"port":7401})", FoundPrincipal{"192.168.1.30", 7401, ""}},
        {R"({"company":5,"port":"x"})", FoundPrincipal{"192.168.1.30", 7345, ""}},
        {R"([1,2])", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanDiscovery::readAnswer(c.datagram, sender), c.expected) << c.datagram;
}

TEST(LanDiscovery, LaterAnswersFromTheSameAddressReplaceEarlierOnes) {
    QUdpSocket fake;
    ASSERT_TRUE(fake.bind(QHostAddress(QHostAddress::LocalHost), 0));
    // Runs on its own thread because search blocks the test's thread while it waits. The thread
    // uses the socket by reference, so it is joined before the socket goes out of scope.
    std::thread responder([&fake] {
        // Answers the first query twice, with different names.
        if (!fake.waitForReadyRead(3000))
            return;
        QByteArray query(static_cast<qsizetype>(fake.pendingDatagramSize()), Qt::Uninitialized);
        QHostAddress asker;
        quint16 askerPort = 0;
        fake.readDatagram(query.data(), query.size(), &asker, &askerPort);
        fake.writeDatagram(LanDiscovery::answer(QStringLiteral("Primera"), 7400), asker, askerPort);
        fake.writeDatagram(LanDiscovery::answer(QStringLiteral("Segunda"), 7401), asker, askerPort);
    });
    LanDiscovery::Plan plan = loopbackPlan(fake.localPort());
    // The fake answers one query only, so one round is enough.
    plan.rounds = 1;
    const QList<FoundPrincipal> found = LanDiscovery::search(plan);
    responder.join();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first(),
              (FoundPrincipal{QStringLiteral("127.0.0.1"), 7401, QStringLiteral("Segunda")}));
}

TEST(LanDiscovery, BroadcastTargetsBeginWithTheGeneralBroadcast) {
    const QList<QHostAddress> targets = LanDiscovery::broadcastTargets();
    ASSERT_FALSE(targets.isEmpty());
    EXPECT_EQ(targets.first(), QHostAddress(QHostAddress::Broadcast));
    for (const QHostAddress& target : targets)
        EXPECT_EQ(target.toIPv4Address() & 0xFFu, 0xFFu);
}
