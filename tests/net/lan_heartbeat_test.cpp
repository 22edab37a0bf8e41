#include "lan_fixture.h"

#include "net/lan_connection.h"
#include "net/lan_heartbeat.h"
#include "net/lan_http_server.h"
#include "support/silent_server.h"
#include "support/tcp_relay.h"

#include <QTcpServer>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const QString kLostContact = QStringLiteral("Se perdió el contacto con la computadora principal.");
const QString kRefused = QStringLiteral(
    "La PC principal rechazó la conexión: el código de esta caja no coincide. Volvé a "
    "emparejarla.");

constexpr LanHeartbeat::Timing kQuick{200ms, 300ms, 300ms};
// The longest an idle register may take to notice: a whole interval of
// silence, then a check that runs into both bounds, and the event loop.
constexpr auto kNoticeBound = kQuick.interval + kQuick.connectBound + kQuick.replyBound + 700ms;

const std::optional<QString>& problem() {
    return LanConnection::problem().value();
}

// Runs the event loop until the problem is `expected`, at most `bound`.
bool problemBecomes(const std::optional<QString>& expected, std::chrono::milliseconds bound) {
    return QTest::qWaitFor([&] { return problem() == expected; }, static_cast<int>(bound.count()));
}

// Runs the event loop for `span` and says whether the problem stayed none.
bool staysClear(std::chrono::milliseconds span) {
    const auto until = Clock::now() + span;
    while (Clock::now() < until) {
        QTest::qWait(20);
        if (problem())
            return false;
    }
    return true;
}

int closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A principal that refuses every request as busy, counting them.
class BusyPrincipal {
public:
    BusyPrincipal() {
        server_.Post("/db", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.status = 503;
            response.set_content(LanHttpServer::busyBody(), "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~BusyPrincipal() {
        server_.stop();
        listener_.join();
    }
    int port() const { return port_; }
    std::atomic<int> requests{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread listener_;
};

class LanHeartbeatTest : public LanFixture {
protected:
    // The current company's database at `port`, its heartbeat running.
    std::unique_ptr<RemoteDb> current(int port, const QString& code = kCode) {
        auto db = std::make_unique<RemoteDb>(QStringLiteral("127.0.0.1"), port, code, true);
        db->startHeartbeat(kQuick);
        return db;
    }
};

}  // namespace

TEST_F(LanHeartbeatTest, AnIdleRegisterNoticesThePrincipalGoneAndBackWithoutAnyRequest) {
    const int port = server().port();
    const auto db = current(port);
    EXPECT_TRUE(staysClear(3 * kQuick.interval)) << "a principal that answers shows nothing";

    const auto stopped = Clock::now();
    server().stop();
    ASSERT_TRUE(problemBecomes(kLostContact, kNoticeBound));
    EXPECT_LE(Clock::now() - stopped, kNoticeBound);

    // The heartbeat keeps asking while the notice is up.
    server().start(port, dbPath_, kCompany);
    ASSERT_TRUE(server().isRunning());
    EXPECT_TRUE(problemBecomes(std::nullopt, kNoticeBound));
}

TEST_F(LanHeartbeatTest, WhatAnIdleRegisterShowsForEachKindOfPrincipal) {
    struct Case {
        const char* what;
        std::function<int()> portOfPrincipal;
        QString code;
        std::optional<QString> shown;
    };
    SilentServer frozen;
    BusyPrincipal busy;
    const Case cases[] = {
        {"nobody listens (the program was closed)", [] { return closedPort(); }, kCode,
         kLostContact},
        {"frozen: takes the connection and never answers", [&] { return frozen.port(); }, kCode,
         kLostContact},
        {"refuses this register's code", [this] { return server().port(); },
         QStringLiteral("ZZZ-ZZZ-ZZZ"), kRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LanConnection::forget();
        const auto started = Clock::now();
        const auto db = current(c.portOfPrincipal(), c.code);
        ASSERT_TRUE(problemBecomes(c.shown, kNoticeBound));
        EXPECT_LE(Clock::now() - started, kNoticeBound);
        QTest::qWait(static_cast<int>(3 * kQuick.interval.count()));
        EXPECT_EQ(problem(), c.shown) << "later checks keep the same sentence";
    }

    LanConnection::forget();
    const auto db = current(busy.port());
    EXPECT_TRUE(staysClear(5 * kQuick.interval)) << "a busy principal is alive";
    EXPECT_GE(busy.requests, 2);
}

TEST_F(LanHeartbeatTest, ARegisterAtWorkIsNotCheckedOnTop) {
    TcpRelay relay(server().port());
    const auto db = current(relay.port());
    // Every answered request of the database counts as hearing from the
    // principal; the database keeps its one connection, each check would
    // open one more.
    for (const auto until = Clock::now() + 5 * kQuick.interval; Clock::now() < until;) {
        db->query(QStringLiteral("products"));
        QTest::qWait(static_cast<int>(kQuick.interval.count() / 4));
    }
    EXPECT_EQ(relay.connections(), 1);
    server().stop();
    // Only now, with the database idle, does the heartbeat notice.
    EXPECT_TRUE(problemBecomes(kLostContact, kNoticeBound));
}

TEST_F(LanHeartbeatTest, ClosingTheDatabaseStopsItsHeartbeatAtOnceAndForGood) {
    SilentServer frozen;
    auto db = std::make_unique<RemoteDb>(QStringLiteral("127.0.0.1"), frozen.port(), kCode, true);
    db->startHeartbeat(LanHeartbeat::Timing{50ms, 300ms, 5000ms});
    ASSERT_TRUE(frozen.waitForRequest()) << "a check is waiting for its reply";
    const auto closing = Clock::now();
    db.reset();
    EXPECT_LT(Clock::now() - closing, 1s) << "the check in flight is cut, not waited for";
    // A local company opened now: nothing of the closed database shows later.
    LanConnection::forget();
    EXPECT_TRUE(staysClear(1500ms));
}

TEST_F(LanHeartbeatTest, AReportOfADatabaseNoLongerWatchedIsDropped) {
    const std::uint64_t gone = LanConnection::watch(this, [] {});
    const auto db = current(server().port());
    LanConnection::reportFor(gone, kLostContact);
    QTest::qWait(50);
    EXPECT_FALSE(problem().has_value());
}
