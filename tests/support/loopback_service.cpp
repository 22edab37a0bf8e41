/*
 * Runs TCP endpoints on loopback inside the test process: one that answers over HTTP, one that
 * stays silent and one that refuses. The answering one serves from threads other than the test's,
 * so the handler and the list of requests are shared under one mutex. Each endpoint gets a free
 * port from the kernel, so tests need no fixed number.
 */
#include "support/loopback_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// The port is left at 0, so the kernel picks one, which getsockname reads back. The caller owns
// the socket and must close it.
int boundSocket(int* port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return sock;
}

QString loopbackUrl(int port) {
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

}  // namespace

LoopbackService::LoopbackService() {
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        // Copied under the lock and called after its release, so a slow handler does not hold up
        // answer() or received(), and may call them itself.
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            std::string target = request.path;
            if (!request.params.empty()) {
                std::string query;
                // Rebuilt from the parsed parameters, so the target holds them decoded, not as
                // they were sent.
                for (const auto& [key, value] : request.params)
                    query += (query.empty() ? "" : "&") + key + "=" + value;
                target += "?" + query;
            }
            received_.push_back({request.method, target, request.body});
            handler = handler_;
        }
        if (handler)
            handler(request, response);
        else
            response.status = 404;
    };
    server_.Get(".*", serve);
    server_.Post(".*", serve);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Once this ends, the test can send requests and the destructor's stop() has a running server
    // to end.
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackService::~LoopbackService() {
    // Ends listen_after_bind(), without which join() would wait forever.
    server_.stop();
    thread_.join();
}

QString LoopbackService::endpoint() const {
    return loopbackUrl(port_);
}

void LoopbackService::answer(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void LoopbackService::answer(int status, const std::string& body) {
    answer([status, body](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(body, "application/json");
    });
}

std::vector<LoopbackService::Received> LoopbackService::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

SilentService::SilentService() {
    // The kernel completes connections up to the backlog by itself; as accept() is not called, the
    // client connects and then waits.
    socket_ = boundSocket(&port_);
    ::listen(socket_, 8);
}

SilentService::~SilentService() {
    ::close(socket_);
}

QString SilentService::endpoint() const {
    return loopbackUrl(port_);
}

QString refusingEndpoint() {
    int port = 0;
    // The port was free a moment ago and is released without a listen(), so connecting is refused
    // unless another program takes it meanwhile.
    const int sock = boundSocket(&port);
    ::close(sock);
    return loopbackUrl(port);
}
