/*
 * Accepts loopback connections on a background thread and reads whatever arrives without
 * answering. The constructor binds and listens before it starts that thread, so port() is usable
 * as soon as the object exists. The thread reports received bytes through an atomic flag that
 * waitForRequest() polls, and close() stops and joins it before hanging up.
 */
#include "support/silent_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

SilentServer::SilentServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptConnections(); });
}

SilentServer::~SilentServer() {
    close();
}

void SilentServer::acceptConnections() {
    std::vector<pollfd> watched;
    while (!stopping_) {
        // Index 0 is the listener and the clients follow, so two clients make three entries.
        watched.assign(1, {listener_, POLLIN, 0});
        {
            const std::lock_guard lock(mutex_);
            for (const int client : clients_)
                watched.push_back({client, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), 20) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) {
                const std::lock_guard lock(mutex_);
                clients_.push_back(client);
            }
        }
        for (std::size_t i = 1; i < watched.size(); ++i) {
            if (!(watched[i].revents & POLLIN))
                continue;
            char buffer[4096];
            if (::recv(watched[i].fd, buffer, sizeof buffer, 0) > 0)
                heard_ = true;
        }
    }
}

// A connection alone does not count: heard_ needs at least one received byte.
bool SilentServer::waitForRequest() const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!heard_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return heard_;
}

void SilentServer::close() {
    // Only the first call goes on, so the destructor may follow an explicit close().
    if (stopping_.exchange(true))
        return;
    // Joined before the lock is taken: the thread locks the same mutex, so joining while holding
    // it could deadlock.
    acceptor_.join();
    const std::lock_guard lock(mutex_);
    for (const int client : clients_) {
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }
    clients_.clear();
    ::close(listener_);
}
