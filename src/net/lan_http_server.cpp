/*
 * Runs httplib's request handling on a connection scheme of its own, so that an idle or slow
 * connection holds no worker. Accepted sockets go to a HeadPoller, which calls route once a
 * request head is there; route queues the connection for the paired or the unpaired pool,
 * depending on the code in its head. A worker in serve answers one request and then closes the
 * socket or hands it back to the poller. The post-routing handler decides whether to keep the
 * connection and tells serve through a thread-local record. Kept connections are counted per
 * address, and each slot taken must be given back exactly once.
 */
#include "net/lan_http_server.h"

#include "net/head_poller.h"
#include "net/limited_stream.h"
#include "platform/open_file_limit.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// How long, and for how many bytes, the request of a sender that is not let
// in is received and thrown away so that the refusal reaches it.
constexpr auto kRefusalLinger = std::chrono::milliseconds(250);
constexpr std::size_t kRefusalDrainBytes = 64 * 1024;
// Unpaired requests waiting for their few workers; past it one is refused
// at once.
constexpr std::size_t kUnpairedQueue = 64;

void closeSocket(socket_t sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

// The listener hands each accepted socket over on its own thread, at once:
// the poller takes it from there. Shutting the queue down stops the work.
class HandOff : public httplib::TaskQueue {
public:
    explicit HandOff(std::function<void()> stopped) : stopped_(std::move(stopped)) {}
    // Runs the task on the listener's thread, so it must stay short: while it runs, no further
    // connection is accepted.
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override { stopped_(); }

private:
    std::function<void()> stopped_;
};

// The casts matter: tolower is undefined for a negative char, which a byte above 127 can be.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value of a header in a request head; empty when it has none.
std::string headerValue(const std::string& head, const std::string& name) {
    // The head must contain its closing blank line, whose position is the length of the view; body
    // bytes that arrived with it are thus not searched.
    const std::string_view text(head.data(), head.find("\r\n\r\n"));
    // Starts at the end of the request line, which is therefore never taken for a header. On the
    // last header `end` is npos: substr takes the rest and the loop ends. The first match wins.
    for (std::size_t line = text.find("\r\n"); line != std::string_view::npos;) {
        const std::size_t start = line + 2;
        const std::size_t end = text.find("\r\n", start);
        const std::string_view header = text.substr(start, end - start);
        const std::size_t colon = header.find(':');
        if (colon != std::string_view::npos && sameName(header.substr(0, colon), name))
            return std::string(trimmed(header.substr(colon + 1)));
        line = end;
    }
    return {};
}

// What the post-routing handler saw of the reply being written on this
// thread.
struct ReplySeen {
    bool mayKeep = false;
    bool written = false;
    bool keepsConnection = false;
    bool refused = false;
    httplib::Headers head;
};
// The handler receives only the request and the response, so this carries its findings to serve.
// That works because a worker handles one request at a time and the handler runs on the same
// thread.
thread_local ReplySeen replySeen;

}  // namespace

LanHttpServer::LanHttpServer(const Limits& limits) : limits_(limits) {
    OpenFileLimit::raiseToHard();
    // httplib calls this when it starts to listen, with the socket already bound, which startWork
    // needs.
    new_task_queue = [this] {
        startWork();
        return new HandOff([this] { stopWork(); });
    };
    // What the Keep-Alive header of a reply tells the register.
    set_keep_alive_max_count(static_cast<size_t>(std::max(limits.requestsPerConnection, 1)));
    // The cast cuts fractions: 1500 ms is announced as 1 s, so the register is not promised more
    // time than the poller gives.
    set_keep_alive_timeout(
        std::chrono::duration_cast<std::chrono::seconds>(limits.idleBetweenRequests).count());
    set_post_routing_handler([this](const httplib::Request& request,
                                    httplib::Response& response) {
        ReplySeen& seen = replySeen;
        seen.written = true;
        seen.refused = response.status == 503 || (response.status >= 400 && response.status < 500);
        // startWaiting comes last because it takes a slot: the short circuit leaves the count
        // untouched for a reply that could not keep its connection anyway.
        seen.keepsConnection = seen.mayKeep && response.status == 200 &&
                               startWaiting(request.remote_addr);
        if (limits_.unanswered)
            seen.head = request.headers;
        if (!seen.keepsConnection) {
            // httplib's headers are a multimap and set_header adds to it; without the erasing, the
            // reply could carry two Connection headers.
            response.headers.erase("Keep-Alive");
            response.headers.erase("Connection");
            response.set_header("Connection", "close");
        }
    });
}

LanHttpServer::~LanHttpServer() {
    stopWork();
}

std::string LanHttpServer::busyBody() {
    return R"({"ok":false,"error":"La PC principal está atendiendo demasiadas conexiones; probá de nuevo."})";
}

bool LanHttpServer::stopping() const {
    // httplib's stop() invalidates the listening socket, which serves here as the stop signal for
    // requests still being read.
    return svr_sock_ == INVALID_SOCKET;
}

void LanHttpServer::startWork() {
    // httplib listens with a backlog of 5: registers that connect in a burst
    // would wait a second for the SYN to be sent again.
    ::listen(svr_sock_, SOMAXCONN);
    // Both pools must exist before the poller, which may call route as soon as it is made.
    paired_ = std::make_unique<httplib::ThreadPool>(std::max<std::size_t>(limits_.workers, 1));
    unpaired_ =
        std::make_unique<httplib::ThreadPool>(std::max<std::size_t>(limits_.unpairedWorkers, 1));
    HeadPoller::Limits watched;
    watched.headRead = limits_.headRead;
    watched.idle = limits_.idleBetweenRequests;
    watched.headBytes = limits_.headBytes;
    watched.headlessPerAddress = limits_.connectionsPerAddress;
    watched.headlessInAll = limits_.connectionsWithoutHead;
    watched.grace = limits_.graceWithoutHead;
    poller_ = std::make_unique<HeadPoller>(
        watched, [this](WaitingConnection&& connection) { route(std::move(connection)); },
        [this](const WaitingConnection& connection) { dropped(connection); });
}

void LanHttpServer::stopWork() {
    // No poller means that the work never started or has already been stopped, so the destructor
    // may call this again after the queue's shutdown did.
    if (!poller_)
        return;
    // The poller first: a worker that finishes afterwards closes its
    // connection instead of handing it back.
    poller_->stop();
    // Shutting a pool down lets its queued requests finish, and these still call the poller; it is
    // therefore destroyed last.
    paired_->shutdown();
    unpaired_->shutdown();
    paired_.reset();
    unpaired_.reset();
    poller_.reset();
}

// Despite its name this neither reads nor closes: the socket stays open and belongs to the poller
// from here on.
bool LanHttpServer::process_and_close_socket(socket_t sock) {
    poller_->adopt(sock, LimitedStream::addressOf(LimitedStream::peerOf(sock)));
    return true;
}

bool LanHttpServer::showsCode(const std::string& head) const {
    return !limits_.acceptsCode || limits_.acceptsCode(headerValue(head, limits_.codeHeader));
}

// A kept connection whose next head has come is no longer waiting, so its slot is freed before it
// queues for a worker.
void LanHttpServer::route(WaitingConnection&& connection) {
    if (connection.kept)
        stopWaiting(connection.address);
    // The task becomes a std::function, which must be copyable; sharing the connection avoids
    // copying its buffered bytes.
    auto handed = std::make_shared<WaitingConnection>(std::move(connection));
    if (showsCode(handed->arrived)) {
        paired_->enqueue([this, handed] { serve(std::move(*handed), true); });
        return;
    }
    // The count drops when a worker picks a request up, so it covers those queued, not those
    // running. With 64 queued the next gets a 503, without lingering, so that the poller's
    // callback is not held for up to 250 ms.
    if (unpairedWaiting_ >= kUnpairedQueue) {
        refuse(handed->sock, "503 Service Unavailable", busyBody(), false);
        closeSocket(handed->sock);
        return;
    }
    ++unpairedWaiting_;
    unpaired_->enqueue([this, handed] {
        --unpairedWaiting_;
        serve(std::move(*handed), false);
    });
}

void LanHttpServer::dropped(const WaitingConnection& connection) {
    if (connection.kept)
        stopWaiting(connection.address);
}

void LanHttpServer::serve(WaitingConnection&& connection, bool paired) {
    const socket_t sock = connection.sock;
    if (!admitsPeer(sock, connection.address)) {
        closeSocket(sock);
        return;
    }
    LimitedStream::Bounds bounds;
    bounds.read = limits_.requestRead;
    bounds.bytesPerExtraSecond = limits_.bytesPerExtraSecond;
    bounds.write = limits_.write;
    // Bytes that came with the head count against the limit: of 1000 allowed, 300 arrived leave
    // 700. The comparison keeps the unsigned subtraction from wrapping.
    bounds.bytes = limits_.requestBytes > connection.arrived.size()
                       ? limits_.requestBytes - connection.arrived.size()
                       : 0;
    LimitedStream stream(sock, bounds, std::move(connection.arrived),
                         [this] { return stopping(); });
    // An unpaired connection gets a single request. With a limit of 100, a paired one that has had
    // 99 served is on its last.
    const bool last =
        !paired || connection.requestsServed + 1 >= std::max(limits_.requestsPerConnection, 1);
    replySeen = ReplySeen{};
    replySeen.mayKeep = !last;
    bool closed = false;
    const bool delivered = process_request(stream, last, closed, nullptr);
    const ReplySeen seen = std::exchange(replySeen, ReplySeen{});
    // Runs for a refusal and for a reply that could not be delivered, but only if the handler ran,
    // since it is what filled in the headers.
    if (limits_.unanswered && seen.written && (seen.refused || !delivered))
        limits_.unanswered(seen.head);
    if (seen.keepsConnection && delivered && !closed) {
        // Bytes read beyond this request may begin the next one; they go back with the connection,
        // or that request would lose its start.
        connection.arrived = stream.unread();
        connection.since = Clock::now();
        connection.kept = true;
        ++connection.requestsServed;
        // From here the connection is the poller's and another worker may already be serving it,
        // so the socket must not be touched again.
        poller_->keep(std::move(connection));
        return;
    }
    // The handler had reserved a slot, but the connection is not kept after all: without this the
    // address would lose one slot for good.
    if (seen.keepsConnection)
        stopWaiting(connection.address);
    closeSocket(sock);
}

bool LanHttpServer::startWaiting(const std::string& address) {
    std::lock_guard lock(mutex_);
    int& count = waiting_[address];
    if (count >= limits_.waitingPerAddress) {
        // With a limit of 0 the lookup has just created an entry; erasing it keeps the map from
        // growing by one for every address refused.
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
    // One deadline for the whole drain, not one per read: a sender that trickles bytes cannot
    // stretch it.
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

// Without a callback every address is admitted. On false the refusal has been sent, but closing
// the socket is left to the caller.
bool LanHttpServer::admitsPeer(socket_t sock, const std::string& address) {
    if (!limits_.admitsPeer || limits_.admitsPeer(address))
        return true;
    refuse(sock, "403 Forbidden", limits_.refusedBody ? limits_.refusedBody() : std::string(), true);
    return false;
}
