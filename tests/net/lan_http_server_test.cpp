#include "net/lan_http_server.h"
#include "support/tcp_relay.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

// A connection that serves several requests keeps every bound of a
// connection that served one.

namespace {

using namespace std::chrono_literals;

// Far above any wait of these tests: reached only when the server fails to
// end a connection at all.
constexpr auto kPatience = 30s;

// A LanHttpServer on loopback that echoes the body of POST /db and refuses
// POST /refused from its head, leaving its body unread, as the LAN server
// refuses a request without the pairing code.
class EchoServer {
public:
    explicit EchoServer(const LanHttpServer::Limits& limits) : server_(limits) {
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
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~EchoServer() {
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    int served() const { return served_; }

private:
    LanHttpServer server_;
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

// A plain socket to the server, for what no HTTP client would send.
class RawConnection {
public:
    explicit RawConnection(int port) : sock_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ =
            ::connect(sock_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        const timeval patience{std::chrono::seconds(kPatience).count(), 0};
        setsockopt(sock_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    }
    ~RawConnection() { ::close(sock_); }

    bool connected() const { return connected_; }
    void send(const std::string& bytes) {
        ::send(sock_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // Reads one reply whose body is `bodyBytes` long.
    std::string readReply(std::size_t bodyBytes) {
        std::string reply;
        char buffer[4096];
        for (;;) {
            const std::size_t head = reply.find("\r\n\r\n");
            if (head != std::string::npos && reply.size() >= head + 4 + bodyBytes)
                return reply;
            const ssize_t got = ::recv(sock_, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return reply;
            reply.append(buffer, static_cast<size_t>(got));
        }
    }
    // Everything until the server closes the connection; false when it does
    // not close it within the patience.
    bool readToEnd(std::string& received) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::recv(sock_, buffer, sizeof(buffer), 0);
            if (got == 0)
                return true;
            if (got < 0)
                return errno == ECONNRESET;
            received.append(buffer, static_cast<size_t>(got));
        }
    }

private:
    int sock_;
    bool connected_ = false;
};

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
