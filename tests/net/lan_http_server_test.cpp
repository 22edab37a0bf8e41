/*
 * Tests the limits LanHttpServer puts on its connections, with EchoServer as the server under
 * test. Kept-alive connections are bounded in requests, idle time and reading time; connections
 * that have not sent a head are bounded in number; and a sender with the pairing code is treated
 * better than one without. Tests that need exact bytes or a stalled sender use RawConnection,
 * those that count connections put a TcpRelay in between, and the rest use an ordinary httplib
 * client.
 */
#include "net/lan_http_server.h"
#include "support/raw_connection.h"
#include "support/tcp_relay.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A connection that serves several requests keeps every bound of a
// connection that served one.

namespace {

using namespace std::chrono_literals;

// A LanHttpServer on loopback that echoes the body of POST /db, refuses POST
// /refused from its head, leaving its body unread, as the LAN server refuses
// a request without the pairing code, and holds POST /held until released.
class EchoServer {
public:
    // The members are ready before the thread starts, and the constructor returns only once the
    // server is running, so a test can connect at once. Port 0 is never used: the system picks a
    // free port at the bind.
    explicit EchoServer(const LanHttpServer::Limits& limits)
        : server_(limits), released_(release_.get_future().share()) {
        server_.set_pre_routing_handler([](const httplib::Request& request,
                                           httplib::Response& response) {
            if (request.path != "/refused")
                return httplib::Server::HandlerResponse::Unhandled;
            response.status = 401;
            response.set_content("{}", "application/json");
            return httplib::Server::HandlerResponse::Handled;
        });
        server_.Post("/db", [this](const httplib::Request& request, httplib::Response& response) {
            ++served_;
            response.set_content(request.body, "application/json");
        });
        server_.Post("/held", [this](const httplib::Request&, httplib::Response& response) {
            // Counted before the wait, so a test can see how many requests are being held at the
            // same moment.
            ++held_;
            released_.wait();
            response.set_content("{}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    // The held handlers are released first: the listening thread ends only after its handlers have
    // returned, so join() would otherwise wait for good when a test left early.
    ~EchoServer() {
        release();
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    int served() const { return served_; }
    int held() const { return held_; }
    // Both a test and the destructor call this, and setting a promise twice throws, hence the once
    // flag.
    void release() {
        std::call_once(releasedOnce_, [this] { release_.set_value(); });
    }

private:
    LanHttpServer server_;
    // Must stay declared before released_, which is initialised from this promise's future;
    // members are built in the order of declaration.
    std::promise<void> release_;
    std::shared_future<void> released_;
    std::once_flag releasedOnce_;
    // Atomic, like served_, because handlers on the server's threads add to it while the test's
    // thread reads it.
    std::atomic<int> held_{0};
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> served_{0};
};

// The pairing code of the servers that check one.
const std::string kCode = "K3Y";

LanHttpServer::Limits limits() {
    LanHttpServer::Limits limits;
    limits.requestBytes = 64 * 1024;
    return limits;
}

// The limits, with requests counted as a register's only when they carry the code.
LanHttpServer::Limits paired(LanHttpServer::Limits limits) {
    limits.acceptsCode = [](const std::string& code) { return code == kCode; };
    return limits;
}

// Content-Length is taken from the body, so even a body that is itself a whole request is framed
// correctly. An empty code leaves the header out.
std::string request(const std::string& path, const std::string& body,
                    const std::string& code = {}) {
    return "POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" +
           (code.empty() ? std::string() : "x-tavrin-token: " + code + "\r\n") +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Moves on by one character after each match. A result of 0 means the text is absent, which
// several tests use to show that no reply came.
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST(LanHttpServer, AConnectionServesItsCountOfRequestsAndThenCloses) {
    LanHttpServer::Limits bounded = limits();
    bounded.requestsPerConnection = 3;
    EchoServer server(bounded);
    TcpRelay relay(server.port());
    httplib::Client client("127.0.0.1", relay.port());
    client.set_keep_alive(true);
    // With a limit of 3, requests 3 and 6 are answered with "Connection: close" and the others
    // announce the keep-alive terms. The client then reconnects by itself, so the seven requests
    // split into 3 + 3 + 1.
    for (int i = 1; i <= 7; ++i) {
        const auto reply = client.Post("/db", std::to_string(i), "application/json");
        ASSERT_TRUE(reply) << i;
        EXPECT_EQ(reply->body, std::to_string(i));
        EXPECT_EQ(reply->get_header_value("Connection"), i % 3 == 0 ? "close" : "") << i;
        EXPECT_EQ(reply->get_header_value("Keep-Alive"), i % 3 == 0 ? "" : "timeout=5, max=3")
            << i;
    }
    // Counted by the relay, since the client hides its reconnections.
    EXPECT_EQ(relay.connections(), 3);
}

TEST(LanHttpServer, AConnectionLeftIdleIsClosed) {
    LanHttpServer::Limits quick = limits();
    quick.idleBetweenRequests = 200ms;
    EchoServer server(quick);
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.connected());
    connection.send(request("/db", "{}"));
    std::string received;
    // Reaching the end means that the server closed the connection, as this side never does. The
    // single 200 shows that the request was answered before that.
    EXPECT_TRUE(connection.readToEnd(received));
    EXPECT_EQ(countOf(received, "HTTP/1.1 200"), 1) << received;
}

TEST(LanHttpServer, ALaterRequestIsReadWithinItsOwnTimeLimit) {
    LanHttpServer::Limits quick = limits();
    // Both limits are lowered because the second request stalls inside its head. The first request
    // is complete, so it is answered as usual and proves the connection was in use before.
    quick.requestRead = 300ms;
    quick.headRead = 300ms;
    EchoServer server(quick);
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.connected());
    connection.send(request("/db", "{}"));
    EXPECT_EQ(countOf(connection.readReply(2), "HTTP/1.1 200"), 1);
    // Stops in the middle of a header name, so the head never ends and the request can never reach
    // a handler.
    connection.send("POST /db HTTP/1.1\r\nHost: x\r\nContent-Le");
    std::string received;
    EXPECT_TRUE(connection.readToEnd(received)) << "a stalled second request keeps no worker";
    EXPECT_EQ(countOf(received, "HTTP/1.1 200"), 0) << received;
    EXPECT_EQ(server.served(), 1);
}

TEST(LanHttpServer, ABodyLeftUnreadIsNeverTakenForTheNextRequest) {
    EchoServer server(limits());
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.connected());
    // Refused from its head, the first request leaves its body unread; the
    // body is a whole request of its own.
    connection.send(request("/refused", request("/db", "{}")));
    std::string received;
    EXPECT_TRUE(connection.readToEnd(received));
    // Had the unread body been parsed as a request, /db would have answered it: there would be a
    // second status line and served() would be 1. Closing after the 401 is what prevents that.
    EXPECT_EQ(countOf(received, "HTTP/1.1 "), 1) << received;
    EXPECT_EQ(countOf(received, "HTTP/1.1 401"), 1) << received;
    EXPECT_EQ(countOf(received, "Connection: close"), 1) << received;
    EXPECT_EQ(server.served(), 0);
}

TEST(LanHttpServer, ASenderNoLongerLetInIsRefusedOnItsKeptConnection) {
    // Atomic because the server's threads read it through admitsPeer while the test's thread
    // changes it.
    std::atomic<bool> admitted{true};
    LanHttpServer::Limits checked = limits();
    checked.admitsPeer = [&admitted](const std::string&) { return admitted.load(); };
    checked.refusedBody = [] { return std::string(R"({"ok":false})"); };
    EchoServer server(checked);
    TcpRelay relay(server.port());
    httplib::Client client("127.0.0.1", relay.port());
    client.set_keep_alive(true);
    const auto first = client.Post("/db", "{}", "application/json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    admitted = false;
    const auto second = client.Post("/db", "{}", "application/json");
    ASSERT_TRUE(second) << httplib::to_string(second.error());
    EXPECT_EQ(second->status, 403);
    // The 403 arrives on the connection that had just been served, so the address is checked again
    // for a later request and not only when the connection opens. served() stays at 1 because the
    // handler is not reached.
    EXPECT_EQ(relay.connections(), 1);
    EXPECT_EQ(server.served(), 1);
}

TEST(LanHttpServer, ARequestWithTheCodeIsNeverRefusedForItsAddress) {
    LanHttpServer::Limits capped = paired(limits());
    // Ten registers against a limit of 4 on one address: the limit would turn some away if it
    // applied to senders with the code.
    capped.connectionsPerAddress = 4;
    EchoServer server(capped);
    constexpr int kRegisters = 10;
    std::vector<std::future<int>> statuses;
    for (int i = 0; i < kRegisters; ++i)
        statuses.push_back(std::async(std::launch::async, [&server] {
            httplib::Client client("127.0.0.1", server.port());
            // /held keeps each request open until release(), so the ten overlap instead of
            // slipping under the limit one after another.
            const auto reply = client.Post("/held", {{"x-tavrin-token", kCode}}, "{}",
                                           "application/json");
            return reply ? reply->status : -1;
        }));
    // An EXPECT and not an ASSERT, so that a failure still goes on to release(). Returning here
    // would destroy the futures first, and those of std::async wait for their tasks.
    EXPECT_TRUE(waitUntil([&server] { return server.held() == kRegisters; }));
    server.release();
    for (auto& status : statuses)
        EXPECT_EQ(status.get(), 200);
}

TEST(LanHttpServer, ConnectionsWithoutAHeadAreBoundedAndTheOldestGoes) {
    // In each case one limit is reached and the other is out of range: four connections from one
    // address against 3 per address and 100 in all, then four addresses against 8 per address and
    // 3 in all.
    const struct {
        const char* label;
        int perAddress;
        std::size_t inAll;
        std::vector<const char*> sources;  // of the waiting ones, then the newcomer
    } cases[] = {
        {"per address", 3, 100, {"127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.1"}},
        {"in all", 8, 3, {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}},
    };
    for (const auto& c : cases) {
        LanHttpServer::Limits bounded = paired(limits());
        bounded.connectionsPerAddress = c.perAddress;
        bounded.connectionsWithoutHead = c.inAll;
        // Without this, a connection this young could still be within its grace period when the
        // newcomer arrives; at zero the oldest can be dropped at once.
        bounded.graceWithoutHead = 0ms;
        EchoServer server(bounded);
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (const char* source : c.sources) {
            connections.push_back(std::make_unique<RawConnection>(server.port(), source));
            ASSERT_TRUE(connections.back()->connected()) << c.label;
        }
        std::string received;
        // The fourth connection pushes out the first, which is closed without a single byte of
        // reply.
        EXPECT_TRUE(connections.front()->readToEnd(received)) << c.label;
        EXPECT_EQ(received, "") << c.label;
        // The other three, the newcomer included, must still be usable: each now sends its request
        // and gets its answer.
        for (std::size_t i = 1; i < connections.size(); ++i) {
            connections[i]->send(request("/db", "{}", kCode));
            EXPECT_EQ(countOf(connections[i]->readReply(2), "HTTP/1.1 200"), 1)
                << c.label << " " << i;
        }
    }
}

TEST(LanHttpServer, ARequestWithoutTheCodeIsAnsweredAndItsConnectionClosed) {
    EchoServer server(paired(limits()));
    // Here the handler answers 200 with or without the code, so what differs is the connection: it
    // stays open only for the right code.
    const struct {
        const char* label;
        std::string code;
        bool kept;
    } cases[] = {{"no code", "", false}, {"a wrong code", "x", false}, {"the code", kCode, true}};
    for (const auto& c : cases) {
        RawConnection connection(server.port());
        ASSERT_TRUE(connection.connected());
        connection.send(request("/db", "{}", c.code));
        const std::string reply = connection.readReply(2);
        EXPECT_EQ(countOf(reply, "HTTP/1.1 200"), 1) << c.label << reply;
        EXPECT_EQ(countOf(reply, "Connection: close"), c.kept ? 0 : 1) << c.label << reply;
        // A kept connection is not read to its end, since that would wait until the server closed
        // it for being idle.
        if (!c.kept) {
            std::string rest;
            EXPECT_TRUE(connection.readToEnd(rest)) << c.label;
        }
    }
}

TEST(LanHttpServer, AHeadTooSlowOrTooLargeEndsTheConnectionUnanswered) {
    LanHttpServer::Limits quick = limits();
    quick.headRead = 200ms;
    quick.headBytes = 4096;
    EchoServer server(quick);
    // Neither head is ever finished. The first runs out of time at 200 ms; the second sends more
    // than 8192 bytes against a bound of 4096.
    const struct {
        const char* label;
        std::string sent;
    } cases[] = {
        {"a head left unfinished", "POST /db HTTP/1.1\r\nHost: x\r\nContent-Le"},
        {"a head past its bound", "POST /db HTTP/1.1\r\nX-Pad: " + std::string(8192, 'a')},
    };
    for (const auto& c : cases) {
        RawConnection connection(server.port());
        ASSERT_TRUE(connection.connected());
        connection.send(c.sent);
        std::string received;
        EXPECT_TRUE(connection.readToEnd(received)) << c.label;
        // No error status is sent either: the connection just ends.
        EXPECT_EQ(received, "") << c.label;
    }
    EXPECT_EQ(server.served(), 0);
}

TEST(LanHttpServer, ConnectionsWaitingForARequestHoldNoWorker) {
    LanHttpServer::Limits one = paired(limits());
    // With a single worker, one waiting connection that held it would block every later request,
    // so any such hold shows up at once.
    one.workers = 1;
    one.unpairedWorkers = 1;
    // Raised so that the 40 idle connections, which share one address with the two clients, are
    // not dropped by the limit per address.
    one.connectionsPerAddress = 100;
    EchoServer server(one);
    // Kept after a reply, new without a byte, new with part of a head.
    httplib::Client kept("127.0.0.1", server.port());
    kept.set_keep_alive(true);
    const auto first = kept.Post("/db", {{"x-tavrin-token", kCode}}, "1", "application/json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->get_header_value("Connection"), "");
    std::vector<std::unique_ptr<RawConnection>> idle;
    // Half of the 40 send nothing; the other half send the code but not the blank line that ends a
    // head.
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server.port()));
        if (i % 2 == 0)
            idle.back()->send("POST /db HTTP/1.1\r\nx-tavrin-token: " + kCode + "\r\n");
    }
    httplib::Client other("127.0.0.1", server.port());
    // Turns a blocked worker into a failed request after two seconds instead of a long wait.
    other.set_read_timeout(std::chrono::seconds(2));
    const auto reply = other.Post("/db", {{"x-tavrin-token", kCode}}, "2", "application/json");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->body, "2");
    // The client that was waiting since its first reply must be served as well, after the 40 idle
    // connections and the other client.
    const auto again = kept.Post("/db", {{"x-tavrin-token", kCode}}, "3", "application/json");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, "3");
}
