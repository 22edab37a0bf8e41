/*
 * Exercises the customer display's HTTP server over loopback: the paths and headers it answers
 * with, where its state comes from, and how it copes with big, slow, idle and abandoned
 * connections. Tests set a snapshot function on the one shared server instance and then ask over
 * HTTP, through fetch() or raw sockets. The snapshot is built by events on the test's own thread,
 * so a fresh state arrives only if that thread handles events while it waits. A thread that blocks
 * gets the last state instead.
 */
#include "display_fixture.h"

#include "core/global_store.h"
#include "customer_display/customer_display_server.h"
#include "customer_display/customer_display_settings.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "session/company_session.h"
#include "support/raw_connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <httplib.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The whole body when no snapshot function is set: each key is present, with empty or zero values.
// It is compared as text, so key order and number format count too, with amounts as 0.0 and the
// sale counter as a plain 0.
const std::string kEmptyState =
    R"({"negocio":"","titulo":"","mensaje":"","cliente":"","items":[],"subtotal":0.0,)"
    R"("descuento":0.0,"impuesto":0.0,"total":0.0,"venta":0})";

// Headers without the blank line that ends them.
const QByteArray kUnfinishedRequest = "GET /estado HTTP/1.1\r\nHost: x\r\n";

// Holds for refusals such as 404 and 413 as well as for good answers. The first header lets a page
// from another origin read the reply, and the second keeps a poll from being answered out of a
// cache. The label tells which case failed, since the failing line is the same for all of them.
void expectBothHeaders(const DisplayReply& reply, const std::string& label) {
    EXPECT_EQ(reply.header("Access-Control-Allow-Origin"), "*") << label;
    EXPECT_EQ(reply.header("Cache-Control"), "no-store") << label;
}

TEST_F(DisplayTest, AnswersOnlyItsPathsAnyMethodWithBothHeaders) {
    startDisplay();
    struct Case {
        std::string method;
        std::string path;
        int status;
        std::string type;
        std::string bodyStart;
    };
    // The query is cut off before the path is compared, so `/estado?x=1` is answered and
    // `/nada?estado` is not. A trailing slash makes it a different path. The method plays no part,
    // and even OPTIONS gets the state as its body.
    const Case cases[] = {
        {"GET", "/estado?x=1", 200, "application/json; charset=utf-8", kEmptyState},
        {"POST", "/estado", 200, "application/json; charset=utf-8", kEmptyState},
        {"GET", "/", 200, "text/html; charset=utf-8", "<!DOCTYPE html>"},
        {"PUT", "/index.html", 200, "text/html; charset=utf-8", "<!DOCTYPE html>"},
        {"GET", "/estado/", 404, "", ""},
        {"GET", "/favicon.ico", 404, "", ""},
        {"DELETE", "/nada?estado", 404, "", ""},
        {"OPTIONS", "/estado", 200, "application/json; charset=utf-8", kEmptyState},
    };
    for (const Case& c : cases) {
        const std::string label = c.method + " " + c.path;
        const DisplayReply reply = fetch(c.path, c.method, c.method == "POST" ? "{}" : "");
        EXPECT_EQ(reply.status, c.status) << label;
        EXPECT_EQ(reply.header("Content-Type"), c.type) << label;
        EXPECT_EQ(reply.body.substr(0, c.bodyStart.size()), c.bodyStart) << label;
        // An empty expected start matches any body, so these cases need their own check that
        // nothing was sent.
        if (c.bodyStart.empty()) {
            EXPECT_TRUE(reply.body.empty()) << label;
        }
        expectBothHeaders(reply, label);
    }
    EXPECT_NE(fetch("/").body.find("<title>Su compra</title>"), std::string::npos);
}

TEST_F(DisplayTest, StateComesFromTheSnapshotFunctionInTheWireOrder) {
    startDisplay();
    CustomerDisplayServer& server = CustomerDisplayServer::instance();
    int built = 0;
    // The function holds a reference to the local `built`, so it has to be cleared before the test
    // returns, as the last steps do.
    server.setFuente(this, [&built] {
        ++built;
        CustomerDisplayState state = cartOf(150, 3, QStringLiteral("<b>Pan</b> \"dulce\""));
        state.titulo = QStringLiteral("Caja 1");
        state.cliente = QStringLiteral("Ana");
        state.descuento = 12.5;
        state.impuesto = 19.57;
        return state;
    });
    // Names travel as they are, with only the quotes escaped for JSON; turning `<` into text is
    // left to the page. Amounts are sent as the snapshot gives them, not worked out again: the
    // total stays 150.0 beside a discount of 12.5.
    EXPECT_EQ(fetch("/estado").body,
              R"({"negocio":"Pulpería La Esquina","titulo":"Caja 1","mensaje":"","cliente":"Ana",)"
              R"("items":[{"nombre":"<b>Pan</b> \"dulce\"","detalle":"","cantidad":2.0,)"
              R"("precio":25.0,"total":50.0},{"nombre":"Leche 1 L","detalle":"2x1 lácteos",)"
              R"("cantidad":1.0,"precio":100.0,"total":100.0}],"subtotal":150.0,)"
              R"("descuento":12.5,"impuesto":19.57,"total":150.0,"venta":3})");
    EXPECT_EQ(built, 1) << "the UI thread builds one snapshot per request";

    server.clearFuente(nullptr);
    EXPECT_NE(fetch("/estado").body, kEmptyState) << "only its owner clears the function";
    // Without a function the server goes back to the empty state and does not repeat the last
    // snapshot.
    server.clearFuente(this);
    EXPECT_EQ(fetch("/estado").body, kEmptyState);
}

TEST_F(DisplayTest, BusyUiThreadGetsTheLastSnapshot) {
    startDisplay();
    CustomerDisplayServer::instance().setFuente(this, [] { return cartOf(150, 1); });
    const std::string fresh = fetch("/estado").body;
    // Replacing the function does not drop the stored snapshot, so the 150 cart is still there for
    // the blocked request below.
    CustomerDisplayServer::instance().setFuente(this, [] { return cartOf(999, 2); });
    // No events are delivered here: the request cannot reach the UI thread.
    httplib::Client client("127.0.0.1", port_);
    // This call blocks the very thread that would build the snapshot. The server has to stop
    // waiting for it and answer from what it has, without running the new function on its own
    // thread.
    const httplib::Result late = client.Get("/estado");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->body, fresh);
    // Handles what the blocked request left queued; the next fetch() delivers events again and so
    // sees the new function.
    QCoreApplication::processEvents();
    EXPECT_NE(fetch("/estado").body.find("\"venta\":2"), std::string::npos);
}

TEST_F(DisplayTest, OpeningTheCompanyFollowsTheSwitch) {
    CompanyRegistry::unload();
    CompanyRegistry::load();
    CustomerDisplaySettings::setPort(freePort());
    // The three rounds start a stopped server, stop a running one and start it again. The port is
    // stored once, so the last round must be able to bind the port that was just given up.
    for (const bool on : {true, false, true}) {
        CustomerDisplaySettings::setEnabled(on);
        CompanySession::open(CompanyRegistry::current());
        EXPECT_EQ(CustomerDisplayServer::instance().port() != 0, on) << on;
    }
    // The last round leaves a company open, so its database is closed before the registry is
    // unloaded.
    LocalDb::instance().close();
    CompanyRegistry::unload();
}

TEST_F(DisplayTest, PortThatCannotBeBoundLeavesItStopped) {
    CustomerDisplaySettings::setEnabled(true);
    // Text that is no number, or a number outside 1 to 65535, reads as the default 6442. The
    // values go straight into the store because setPort() takes a number and could not write
    // "abc".
    for (const char* stored : {"abc", "70000", "0", "-1", "2147483647"}) {
        GlobalStore::set(QStringLiteral("display_port"), QString::fromLatin1(stored));
        EXPECT_EQ(CustomerDisplaySettings::port(), 6442) << stored;
    }

    startDisplay();
    QTcpServer holder;
    // Port 0 lets the system choose a free port. `holder` keeps it until the test ends, so both
    // attempts to start below find it taken.
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    CustomerDisplaySettings::setPort(holder.serverPort());
    CustomerDisplayServer::aplicarAjuste();
    EXPECT_EQ(CustomerDisplayServer::instance().port(), 0) << "a failed start stops the old one";
    EXPECT_FALSE(CustomerDisplayServer::instance().start());
}

TEST_F(DisplayTest, OversizedHeaderAndBodyAreRefusedAndTheServerGoesOn) {
    startDisplay();
    const QByteArray bigHeader =
        "GET /estado HTTP/1.1\r\nHost: x\r\nX-Relleno: " + QByteArray(20 * 1024, 'a') + "\r\n\r\n";
    EXPECT_TRUE(sendRaw(bigHeader).startsWith("HTTP/1.1 400")) << "the library's 8 KB line limit";
    // A header line that never ends: the server stops reading it long before
    // it could hold all of it in memory.
    const std::unique_ptr<QTcpSocket> flood = connectRaw("GET /estado HTTP/1.1\r\nX-Relleno: ");
    ASSERT_TRUE(flood);
    const QByteArray chunk(64 * 1024, 'a');
    // At 64 KB a chunk this allows 1024 writes, far more than a server that limits its header
    // lines should take in.
    constexpr qint64 kFloodLimit = 64 * 1024 * 1024;
    qint64 sent = 0;
    while (flood->state() == QAbstractSocket::ConnectedState && sent < kFloodLimit &&
           flood->write(chunk) > 0) {
        // write() only fills the socket's own buffer. Waiting here pushes the bytes out and lets
        // the socket notice that the server has closed, which ends the loop.
        flood->waitForBytesWritten(1000);
        sent += chunk.size();
    }
    EXPECT_LT(sent, kFloodLimit);
    // The two-byte body of the paths test is accepted, while 2048 bytes are over the limit.
    const DisplayReply body = fetch("/estado", "POST", std::string(2048, 'x'));
    EXPECT_EQ(body.status, 413);
    expectBothHeaders(body, "413");
    EXPECT_EQ(fetch("/estado").status, 200);
}

TEST_F(DisplayTest, ClientIdlingMidRequestIsDroppedWhileOthersAreServed) {
    startDisplay();
    const std::unique_ptr<QTcpSocket> idle = connectRaw(kUnfinishedRequest);
    ASSERT_TRUE(idle);
    EXPECT_EQ(fetch("/estado").status, 200);
    // The 20 seconds are only an upper bound: the wait ends as soon as the server closes the
    // connection, so the server's own timeout has to be shorter.
    EXPECT_TRUE(idle->waitForDisconnected(20000)) << "the server gives the silent client up";
    // An error reply before the close is allowed, but half a request must never be answered as a
    // good one.
    EXPECT_FALSE(idle->readAll().contains("200 OK"));
    EXPECT_EQ(fetch("/estado").status, 200);
}

// Connections that never finish a head, from `addresses` loopback addresses
// (127.0.x.y, counting from `first`), `each` of them per address.
std::vector<std::unique_ptr<RawConnection>> headless(int port, int first, int addresses, int each,
                                                     const std::string& sent) {
    std::vector<std::unique_ptr<RawConnection>> made;
    for (int a = first; a < first + addresses; ++a) {
        const std::string from = "127.0." + std::to_string(a / 200 + 1) + '.' +
                                 std::to_string(a % 200 + 1);
        for (int i = 0; i < each; ++i) {
            // The returned vector owns the connections, so they stay open for as long as the
            // caller keeps it.
            made.push_back(std::make_unique<RawConnection>(port, from.c_str()));
            made.back()->send(sent);
        }
    }
    return made;
}

TEST_F(DisplayTest, PollsAreAnsweredBesideManyIdleAndSlowConnections) {
    startDisplay();
    CustomerDisplayServer::instance().setFuente(this, [] { return cartOf(150, 7); });
    // 1000 connections that say nothing, 40 that stop inside the head and 40 that keep adding to
    // it, from 120 different addresses.
    const auto idle = headless(port_, 0, 100, 10, "");
    const auto started = headless(port_, 100, 10, 4, kUnfinishedRequest.toStdString());
    const auto slow = headless(port_, 110, 10, 4, "GET /estado HTTP/1.1\r\nX-Relleno: ");
    std::atomic<bool> done = false;
    // A byte every 100 ms keeps these connections from ever looking idle. The thread borrows
    // `slow` and `done`, so it must be joined before they go. The checks until then are EXPECTs,
    // because an ASSERT would return with the thread still running and end the program.
    std::thread trickle([&slow, &done] {
        while (!done) {
            for (const auto& connection : slow)
                connection->send("a");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    constexpr int kPolls = 8;
    constexpr qint64 kAnswerLimitMs = 1000;
    for (int poll = 0; poll < kPolls; ++poll) {
        QElapsedTimer took;
        took.start();
        const DisplayReply reply = fetch("/estado");
        EXPECT_EQ(reply.status, 200) << "poll " << poll;
        EXPECT_NE(reply.body.find("\"venta\":7"), std::string::npos) << "poll " << poll;
        EXPECT_LT(took.elapsed(), kAnswerLimitMs) << "poll " << poll;
        QElapsedTimer pause;
        // The pause spreads the polls over about four seconds, so they meet the connections at
        // different ages, and events go on being handled meanwhile.
        pause.start();
        while (pause.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The flag has to be set before the join, or the thread would never leave its loop.
    done = true;
    trickle.join();
}

TEST_F(DisplayTest, StopDropsOpenConnections) {
    startDisplay();
    const std::unique_ptr<QTcpSocket> kept = connectRaw(kUnfinishedRequest);
    ASSERT_TRUE(kept);
    // The connection reaches a worker before the server stops.
    EXPECT_EQ(fetch("/").status, 200);
    // Has to come back even though one client is still in the middle of its request.
    CustomerDisplayServer::instance().stop();
    EXPECT_EQ(CustomerDisplayServer::instance().port(), 0);
    // waitForDisconnected() returns false on a socket that is already disconnected, so the state
    // is looked at first.
    EXPECT_TRUE(kept->state() != QAbstractSocket::ConnectedState ||
                kept->waitForDisconnected(5000));
}

TEST_F(DisplayTest, AddressesLeaveOutLoopbackAndLinkLocal) {
    // The server is not running here: the port only goes into the text. A machine without a
    // network may give just the localhost entry, and then the loop has nothing to check.
    const QStringList addresses = CustomerDisplayServer::direcciones(6442);
    ASSERT_FALSE(addresses.isEmpty());
    EXPECT_EQ(addresses.first(), "http://localhost:6442");
    for (const QString& address : addresses.mid(1)) {
        EXPECT_TRUE(address.startsWith("http://") && address.endsWith(":6442"))
            << address.toStdString();
        EXPECT_FALSE(address.startsWith("http://127.")) << address.toStdString();
        EXPECT_FALSE(address.startsWith("http://169.254.")) << address.toStdString();
    }
}

}  // namespace
