#include "net/lan_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks whether the server is stopping.
constexpr auto kStopCheck = std::chrono::milliseconds(100);
// How long, and for how many bytes, the request of a sender that is not let
// in is received and thrown away so that the refusal reaches it.
constexpr auto kRefusalLinger = std::chrono::milliseconds(250);
constexpr std::size_t kRefusalDrainBytes = 64 * 1024;

std::string addressOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
                  sizeof(text));
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
                  sizeof(text));
    return text;
}

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

sockaddr_storage peerOf(socket_t sock) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length);
    return address;
}

sockaddr_storage localOf(socket_t sock) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    return address;
}

// A connection's socket under a deadline for everything it reads and a limit
// on how much it may read, waking regularly to see whether the server stops.
class LimitedStream : public httplib::Stream {
public:
    LimitedStream(socket_t sock, const LanHttpServer::Limits& limits,
                  std::function<bool()> stopping)
        : sock_(sock),
          requestRead_(limits.requestRead),
          requestBytes_(limits.requestBytes),
          readDeadline_(Clock::now() + limits.requestRead),
          writeLimit_(limits.write),
          extraPerByte_(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
                        std::max<std::size_t>(limits.bytesPerExtraSecond, 1)),
          bytesLeft_(limits.requestBytes),
          stopping_(std::move(stopping)) {}

    // Waits up to `idle` for the next request on the connection, which then
    // has the whole time limit and byte bound of a request of its own.
    bool awaitRequest(std::chrono::milliseconds idle) {
        if (pending_ == filled_ && !waitFor(POLLIN, Clock::now() + idle))
            return false;
        readDeadline_ = Clock::now() + requestRead_;
        bytesLeft_ = requestBytes_;
        return true;
    }

    bool is_readable() const override {
        return pending_ < filled_ || waitFor(POLLIN, readDeadline_);
    }
    bool is_writable() const override { return waitFor(POLLOUT, Clock::now() + writeLimit_); }

    ssize_t read(char* ptr, size_t size) override {
        if (pending_ == filled_ && !fill())
            return -1;
        const size_t taken = std::min(size, filled_ - pending_);
        std::copy_n(buffer_ + pending_, taken, ptr);
        pending_ += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable())
            return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        const sockaddr_storage address = peerOf(sock_);
        ip = addressOf(address);
        port = portOf(address);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        const sockaddr_storage address = localOf(sock_);
        ip = addressOf(address);
        port = portOf(address);
    }
    socket_t socket() const override { return sock_; }

private:
    bool fill() {
        if (bytesLeft_ == 0 || !waitFor(POLLIN, readDeadline_))
            return false;
        const ssize_t got = ::recv(sock_, buffer_, std::min(sizeof(buffer_), bytesLeft_), 0);
        if (got <= 0)
            return false;
        bytesLeft_ -= static_cast<size_t>(got);
        readDeadline_ += extraPerByte_ * got;
        pending_ = 0;
        filled_ = static_cast<size_t>(got);
        return true;
    }

    bool waitFor(short event, Clock::time_point deadline) const {
        for (;;) {
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero() || stopping_())
                return false;
            const auto slice = std::min<Clock::duration>(left, kStopCheck);
            pollfd watched{sock_, event, 0};
            const int ready = ::poll(
                &watched, 1,
                static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(slice).count() + 1));
            if (ready > 0)
                return (watched.revents & (event | POLLHUP | POLLERR)) != 0;
            if (ready < 0 && errno != EINTR)
                return false;
        }
    }

    socket_t sock_;
    const std::chrono::milliseconds requestRead_;
    const size_t requestBytes_;
    Clock::time_point readDeadline_;
    std::chrono::milliseconds writeLimit_;
    Clock::duration extraPerByte_;
    size_t bytesLeft_;
    std::function<bool()> stopping_;
    char buffer_[4096];
    size_t pending_ = 0;
    size_t filled_ = 0;
};

void closeSocket(socket_t sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

// Whether the reply just written keeps its connection open, with a waiting
// place taken for it. Replies are written on the thread that serves the
// connection.
thread_local bool replyKeepsConnection = false;

}  // namespace

LanHttpServer::LanHttpServer(const Limits& limits) : limits_(limits) {
    new_task_queue = [workers = limits.workers] { return new httplib::ThreadPool(workers); };
    // What the Keep-Alive header of a reply tells the register.
    set_keep_alive_max_count(static_cast<size_t>(std::max(limits.requestsPerConnection, 1)));
    set_keep_alive_timeout(
        std::chrono::duration_cast<std::chrono::seconds>(limits.idleBetweenRequests).count());
    set_post_routing_handler([this](const httplib::Request& request,
                                    httplib::Response& response) {
        replyKeepsConnection = response.status == 200 && startWaiting(request.remote_addr);
        if (!replyKeepsConnection) {
            response.headers.erase("Keep-Alive");
            response.set_header("Connection", "close");
        }
    });
}

std::string LanHttpServer::busyBody() {
    return R"({"ok":false,"error":"La PC principal está atendiendo demasiadas conexiones de esta computadora; probá de nuevo."})";
}

bool LanHttpServer::stopping() const {
    return svr_sock_ == INVALID_SOCKET;
}

bool LanHttpServer::admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    int& count = connections_[address];
    if (count >= limits_.connectionsPerAddress)
        return false;
    ++count;
    return true;
}

bool LanHttpServer::startWaiting(const std::string& address) {
    std::lock_guard lock(mutex_);
    int& count = waiting_[address];
    if (count >= limits_.waitingPerAddress) {
        if (count == 0)
            waiting_.erase(address);
        return false;
    }
    ++count;
    return true;
}

void LanHttpServer::stopWaiting(const std::string& address) {
    std::lock_guard lock(mutex_);
    if (--waiting_[address] <= 0)
        waiting_.erase(address);
}

void LanHttpServer::release(const std::string& address) {
    std::lock_guard lock(mutex_);
    if (--connections_[address] <= 0)
        connections_.erase(address);
}

void LanHttpServer::refuse(socket_t sock, const char* status, const std::string& body,
                           bool linger) {
    const std::string reply = std::string("HTTP/1.1 ") + status +
                              "\r\nContent-Type: application/json; "
                              "charset=utf-8\r\nConnection: close\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
    ::send(sock, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // Closing with the request still unread resets the connection and can
    // take the reply with it: the request is received for a moment and
    // dropped unparsed.
    ::shutdown(sock, SHUT_WR);
    const auto until = Clock::now() + kRefusalLinger;
    char discarded[4096];
    std::size_t left = linger ? kRefusalDrainBytes : 0;
    while (left > 0) {
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd watched{sock, POLLIN, 0};
        if (wait <= 0 || ::poll(&watched, 1, static_cast<int>(wait)) <= 0)
            break;
        const ssize_t got = ::recv(sock, discarded, std::min(sizeof(discarded), left), 0);
        if (got <= 0)
            break;
        left -= static_cast<std::size_t>(got);
    }
}

bool LanHttpServer::process_and_close_socket(socket_t sock) {
    const bool served = serve(sock, addressOf(peerOf(sock)));
    closeSocket(sock);
    return served;
}

bool LanHttpServer::serve(socket_t sock, const std::string& address) {
    if (!admitsPeer(sock, address))
        return false;
    if (!admit(address)) {
        // A sender over its cap must not hold a worker even briefly.
        refuse(sock, "503 Service Unavailable", busyBody(), false);
        return false;
    }
    const bool served = serveRequests(sock, address);
    release(address);
    return served;
}

bool LanHttpServer::serveRequests(socket_t sock, const std::string& address) {
    // A reply goes in two writes, head and body: on a kept connection the
    // second would wait for an acknowledgement that the register delays.
    const int noDelay = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
    LimitedStream stream(sock, limits_, [this] { return stopping(); });
    for (int left = std::max(limits_.requestsPerConnection, 1);; --left) {
        bool closed = false;
        replyKeepsConnection = false;
        const bool served = process_request(stream, left == 1, closed, nullptr);
        const bool kept = replyKeepsConnection;
        const bool another = served && kept && !closed && left > 1 &&
                             stream.awaitRequest(limits_.idleBetweenRequests);
        if (kept)
            stopWaiting(address);
        if (!another)
            return served;
        if (!admitsPeer(sock, address))
            return false;
    }
}

bool LanHttpServer::admitsPeer(socket_t sock, const std::string& address) {
    if (!limits_.admitsPeer || limits_.admitsPeer(address))
        return true;
    refuse(sock, "403 Forbidden", limits_.refusedBody ? limits_.refusedBody() : std::string(), true);
    return false;
}
