/*
 * Relays TCP between test clients and a local server, and can cut, delay or freeze the traffic.
 * One thread accepts connections and starts a relay thread for each; a relay gathers the client's
 * bytes into a request until the server answers, and matches the markers against that text.
 * Markers, counters and the forwarded log are shared under `mutex_`, while the stop and freeze
 * flags are atomics that the loops look at on each pass.
 */
#include "support/reply_cutter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// The longest a loop waits in `poll` before it looks at `stopping_` again, which bounds how long
// an idle thread holds up the destructor.
constexpr int kPollMs = 20;

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

int connectTo(int port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

bool sendAll(int sock, const char* data, ssize_t size) {
    while (size > 0) {
        // `send` may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error result instead of a SIGPIPE that would end the test process.
        const ssize_t sent = ::send(sock, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

int occurrences(const std::string& text, const std::string& marker) {
    int found = 0;
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
        ++found;
    return found;
}

}  // namespace

ReplyCutter::ReplyCutter(int upstreamPort) : upstreamPort_(upstreamPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free port; `getsockname` reads it back below.
    sockaddr_in address = loopback(0);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 16) != 0)
        throw std::runtime_error("the relay could not listen on loopback");
    socklen_t length = sizeof(address);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptConnections(); });
}

ReplyCutter::~ReplyCutter() {
    stopping_ = true;
    // The acceptor goes first, so that no relay is added afterwards. The relays are then swapped
    // out and joined without the lock, because they take `mutex_` themselves and joining under it
    // could deadlock.
    acceptor_.join();
    ::close(listener_);
    std::vector<std::thread> relays;
    {
        std::lock_guard lock(mutex_);
        relays.swap(relays_);
    }
    for (std::thread& relay : relays)
        relay.join();
}

void ReplyCutter::cutReplies(const std::string& marker, int count) {
    std::lock_guard lock(mutex_);
    marker_ = marker;
    cutsLeft_ = count;
}

int ReplyCutter::seen(const std::string& marker) const {
    std::lock_guard lock(mutex_);
    return occurrences(forwarded_, marker);
}

void ReplyCutter::freeze() {
    frozen_ = true;
}

void ReplyCutter::thaw() {
    frozen_ = false;
}

void ReplyCutter::delayReplies(const std::string& marker, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delayMarker_ = marker;
    delay_ = delay;
}

std::chrono::milliseconds ReplyCutter::delayFor(const std::string& request) const {
    std::lock_guard lock(mutex_);
    if (delayMarker_.empty() || request.find(delayMarker_) == std::string::npos)
        return std::chrono::milliseconds(0);
    return delay_;
}

bool ReplyCutter::claimCut(const std::string& request) {
    std::lock_guard lock(mutex_);
    if (cutsLeft_ <= 0 || request.find(marker_) == std::string::npos)
        return false;
    // Check and decrement share one lock, so two connections can't both claim the last cut.
    --cutsLeft_;
    return true;
}

void ReplyCutter::acceptConnections() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            continue;
        std::lock_guard lock(mutex_);
        relays_.emplace_back([this, client] { relay(client); });
    }
}

void ReplyCutter::relay(int client) {
    const int server = connectTo(upstreamPort_);
    std::string request;  // what the client sent since the server last answered
    bool cutting = false;
    char buffer[16 * 1024];
    while (server >= 0 && !stopping_) {
        if (frozen_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            continue;
        }
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(ends, 2, kPollMs) <= 0)
            continue;
        if (ends[0].revents != 0) {
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0 || !sendAll(server, buffer, got))
                break;
            request.append(buffer, static_cast<size_t>(got));
            {
                std::lock_guard lock(mutex_);
                forwarded_.append(buffer, static_cast<size_t>(got));
            }
            // Once claimed, a request isn't matched again: with two cuts left, one that arrives in
            // three pieces uses up one.
            cutting = cutting || claimCut(request);
        }
        if (ends[1].revents != 0) {
            if (!request.empty())
                std::this_thread::sleep_for(delayFor(request));
            const ssize_t got = ::recv(server, buffer, sizeof(buffer), 0);
            if (got <= 0 || cutting || !sendAll(client, buffer, got))
                break;
            // The next bytes from the client start a new request. Without this, an old marker
            // would match again on a kept-open connection.
            request.clear();
        }
    }
    if (server >= 0)
        ::close(server);
    ::close(client);
}
