/*
 * Carries one connection's bytes between a socket and the HTTP code under a read deadline, a byte
 * budget and a time limit per write. Reads are served from buffer_, and fill replaces it with a
 * new chunk once pending_ reaches its end. Both directions wait in waitFor, which also gives up
 * soon after the server begins to stop.
 */
#include "net/limited_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks whether the server is stopping.
constexpr auto kStopCheck = std::chrono::milliseconds(100);
constexpr std::size_t kChunk = 4096;

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

sockaddr_storage localOf(socket_t sock) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    return address;
}

// An interrupted call moved no data, so it is retried like a socket that is not ready.
bool wouldBlock() {
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

}  // namespace

// The read deadline runs from construction and grows with each byte received: at 1,000,000 bytes
// per extra second a byte earns 1 microsecond, a full chunk about 4.1 ms. The floor of 1 avoids
// dividing by zero. Bytes in `arrived` neither use the budget nor earn time.
LimitedStream::LimitedStream(socket_t sock, const Bounds& bounds, std::string arrived,
                             std::function<bool()> stopping)
    : sock_(sock),
      readDeadline_(Clock::now() + bounds.read),
      writeLimit_(bounds.write),
      extraPerByte_(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
                    std::max<std::size_t>(bounds.bytesPerExtraSecond, 1)),
      bytesLeft_(bounds.bytes),
      stopping_(std::move(stopping)),
      buffer_(std::move(arrived)) {}

std::string LimitedStream::addressOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
                  sizeof(text));
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
                  sizeof(text));
    return text;
}

// The zeroed storage has no address family, so a failed lookup ends as an empty address and port
// 0.
sockaddr_storage LimitedStream::peerOf(socket_t sock) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length);
    return address;
}

std::string LimitedStream::unread() const {
    return buffer_.substr(pending_);
}

bool LimitedStream::is_readable() const {
    return pending_ < buffer_.size() || waitFor(POLLIN, readDeadline_);
}

bool LimitedStream::is_writable() const {
    return waitFor(POLLOUT, Clock::now() + writeLimit_);
}

// Bytes already buffered are handed out even after the deadline. A closed peer, a timeout and a
// spent budget all return -1.
ssize_t LimitedStream::read(char* ptr, size_t size) {
    if (pending_ == buffer_.size() && !fill())
        return -1;
    const size_t taken = std::min(size, buffer_.size() - pending_);
    std::copy_n(buffer_.data() + pending_, taken, ptr);
    pending_ += taken;
    return static_cast<ssize_t>(taken);
}

// May send only part and return that count. Without MSG_NOSIGNAL, a peer that has closed could end
// the process with SIGPIPE.
ssize_t LimitedStream::write(const char* ptr, size_t size) {
    for (;;) {
        if (!is_writable())
            return -1;
        const ssize_t sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        if (sent >= 0 || !wouldBlock())
            return sent;
    }
}

void LimitedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    const sockaddr_storage address = peerOf(sock_);
    ip = addressOf(address);
    port = portOf(address);
}

void LimitedStream::get_local_ip_and_port(std::string& ip, int& port) const {
    const sockaddr_storage address = localOf(sock_);
    ip = addressOf(address);
    port = portOf(address);
}

// Call only with the buffer used up, since assign drops what it held.
bool LimitedStream::fill() {
    char chunk[kChunk];
    for (;;) {
        if (bytesLeft_ == 0 || !waitFor(POLLIN, readDeadline_))
            return false;
        // Capping the request at bytesLeft_ keeps the subtraction below from wrapping around.
        const ssize_t got = ::recv(sock_, chunk, std::min(sizeof(chunk), bytesLeft_), 0);
        if (got < 0 && wouldBlock())
            continue;
        if (got <= 0)
            return false;
        bytesLeft_ -= static_cast<size_t>(got);
        readDeadline_ += extraPerByte_ * got;
        buffer_.assign(chunk, static_cast<size_t>(got));
        pending_ = 0;
        return true;
    }
}

bool LimitedStream::waitFor(short event, Clock::time_point deadline) const {
    for (;;) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero() || stopping_())
            return false;
        const auto slice = std::min<Clock::duration>(left, kStopCheck);
        pollfd watched{sock_, event, 0};
        // The cast rounds down, so 0.4 ms left would become a zero timeout and a busy loop; adding
        // 1 makes it 1 ms.
        const int ready =
            ::poll(&watched, 1,
                   static_cast<int>(
                       std::chrono::duration_cast<std::chrono::milliseconds>(slice).count() + 1));
        // A hang-up or error counts as ready, so the following recv or send reports it.
        if (ready > 0)
            return (watched.revents & (event | POLLHUP | POLLERR)) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}
