/*
 * Forwards TCP traffic between clients and a server port on loopback, one thread per connection.
 * The acceptor thread takes a client, opens a matching connection to the server and hands both
 * sockets to relay(), which closes them when it ends. The threads share atomics for the counters
 * and the stop flag, while the mutex covers the thread list. Destruction raises the flag and joins
 * the acceptor before the relays.
 */
#include "support/tcp_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// How often a wait looks whether the relay is going away.
constexpr int kStopCheckMs = 50;

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Returns a connected socket, or -1 with the socket closed again. A non-empty `from` is bound
// first as the source address, with port 0 so the system picks one.
int connectTo(int port, const std::string& from) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (!from.empty()) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        if (::bind(sock, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0) {
            ::close(sock);
            return -1;
        }
    }
    const sockaddr_in address = loopback(port);
    if (::connect(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

}  // namespace

TcpRelay::TcpRelay(int serverPort, std::string from)
    : serverPort_(serverPort), from_(std::move(from)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 asks the system for a free one; getsockname then puts the real number in `address`.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof(address);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the relay could not listen on loopback");
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptConnections(); });
}

TcpRelay::~TcpRelay() {
    stopping_ = true;
    // Joined first so that no relay is added while the list is walked below.
    acceptor_.join();
    ::close(listener_);
    std::lock_guard lock(mutex_);
    for (std::thread& relay : relays_)
        relay.join();
}

void TcpRelay::acceptConnections() {
    while (!stopping_) {
        pollfd watched{listener_, POLLIN, 0};
        if (::poll(&watched, 1, kStopCheckMs) <= 0)
            continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            continue;
        // Counted before the server is tried, so a client dropped because the server refused still
        // counts.
        ++connections_;
        const int server = connectTo(serverPort_, from_);
        if (server < 0) {
            ::close(client);
            continue;
        }
        std::lock_guard lock(mutex_);
        relays_.emplace_back([this, client, server] { relay(client, server); });
    }
}

// Passes bytes both ways; the end of one side's stream is passed on as such,
// and the relay ends when both sides have ended or one breaks.
void TcpRelay::relay(int client, int server) {
    pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    const int peerOf[2] = {server, client};
    bool open[2] = {true, true};
    char buffer[16 * 1024];
    while (!stopping_ && (open[0] || open[1])) {
        for (int i = 0; i < 2; ++i)
            ends[i].events = open[i] ? POLLIN : 0;
        if (::poll(ends, 2, kStopCheckMs) <= 0)
            continue;
        bool broken = false;
        for (int i = 0; i < 2 && !broken; ++i) {
            if (!open[i] || ends[i].revents == 0)
                continue;
            const ssize_t got = ::recv(ends[i].fd, buffer, sizeof(buffer), 0);
            if (got <= 0) {
                // Zero bytes mean this side has finished sending: only the peer's write half is
                // shut, so its answer can still come back.
                open[i] = false;
                ::shutdown(peerOf[i], SHUT_WR);
                broken = got < 0;
                continue;
            }
            if (i == 1)
                bytesFromServer_ += static_cast<std::size_t>(got);
            // A short send counts as a break too: if 60 of 100 bytes go out, the rest is not
            // retried. MSG_NOSIGNAL makes a closed peer an error instead of a SIGPIPE, which would
            // by default end the process.
            broken = ::send(peerOf[i], buffer, static_cast<size_t>(got), MSG_NOSIGNAL) != got;
        }
        if (broken)
            break;
    }
    ::close(client);
    ::close(server);
}
