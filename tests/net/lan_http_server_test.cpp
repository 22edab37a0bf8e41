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
            ++held_;
            released_.wait();
            response.set_content("{}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~EchoServer() {
        release();
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    int served() const { return served_; }
    int held() const { return held_; }
    void release() {
        std::call_once(releasedOnce_, [this] { release_.set_value(); });
    }

private:
    LanHttpServer server_;
    std::promise<void> release_;
    std::shared_future<void> released_;
    std::once_flag releasedOnce_;
    std::atomic<int> held_{0};
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> served_{0};
};

LanHttpServer::Limits limits() {
    LanHttpServer::Limits limits;
    limits.requestBytes = 64 * 1024;
    return limits;
}

std::string request(const std::string& path, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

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
    for (int i = 1; i <= 7; ++i) {
        const auto reply = client.Post("/db", std::to_string(i), "application/json");
        ASSERT_TRUE(reply) << i;
        EXPECT_EQ(reply->body, std::to_string(i));
        EXPECT_EQ(reply->get_header_value("Connection"), i % 3 == 0 ? "close" : "") << i;
        EXPECT_EQ(reply->get_header_value("Keep-Alive"), i % 3 == 0 ? "" : "timeout=5, max=3")
            << i;
    }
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
    EXPECT_TRUE(connection.readToEnd(received));
    EXPECT_EQ(countOf(received, "HTTP/1.1 200"), 1) << received;
}

TEST(LanHttpServer, ALaterRequestIsReadWithinItsOwnTimeLimit) {
    LanHttpServer::Limits quick = limits();
    quick.requestRead = 300ms;
    EchoServer server(quick);
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.connected());
    connection.send(request("/db", "{}"));
    EXPECT_EQ(countOf(connection.readReply(2), "HTTP/1.1 200"), 1);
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
    EXPECT_EQ(countOf(received, "HTTP/1.1 "), 1) << received;
    EXPECT_EQ(countOf(received, "HTTP/1.1 401"), 1) << received;
    EXPECT_EQ(countOf(received, "Connection: close"), 1) << received;
    EXPECT_EQ(server.served(), 0);
}

TEST(LanHttpServer, ASenderNoLongerLetInIsRefusedOnItsKeptConnection) {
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
    EXPECT_EQ(relay.connections(), 1);
    EXPECT_EQ(server.served(), 1);
}

TEST(LanHttpServer, ConnectionsWaitingForTheirNextRequestCountAgainstTheCap) {
    LanHttpServer::Limits capped = limits();
    capped.connectionsPerAddress = 4;
    EchoServer server(capped);
    // Two connections wait for their next request, two are in the middle of
    // one: the address holds its four.
    std::vector<std::unique_ptr<httplib::Client>> waiting;
    for (int i = 0; i < 2; ++i) {
        waiting.push_back(std::make_unique<httplib::Client>("127.0.0.1", server.port()));
        waiting.back()->set_keep_alive(true);
        const auto reply = waiting.back()->Post("/db", "{}", "application/json");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->get_header_value("Connection"), "");
    }
    std::vector<std::thread> holders;
    for (int i = 0; i < 2; ++i)
        holders.emplace_back([&server] {
            httplib::Client client("127.0.0.1", server.port());
            client.Post("/held", "{}", "application/json");
        });
    EXPECT_TRUE(waitUntil([&server] { return server.held() == 2; }));

    httplib::Client fifth("127.0.0.1", server.port());
    const auto refused = fifth.Post("/db", "{}", "application/json");
    EXPECT_TRUE(!refused || refused->status == 503);
    EXPECT_EQ(server.served(), 2);
    waiting.front()->stop();
    EXPECT_TRUE(waitUntil([&fifth] {
        const auto reply = fifth.Post("/db", "{}", "application/json");
        return reply && reply->status == 200;
    }));
    server.release();
    for (std::thread& holder : holders)
        holder.join();
}
