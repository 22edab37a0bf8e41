/*
 * Moves bytes between one socket and the HTTP library, waiting with `poll` before each transfer
 * and giving up when a time limit passes. Input goes through a small buffer, and `read` hands it
 * on while counting it against the request's byte budget. `beginRequest` resets that count and the
 * deadline but keeps the buffer, whose bytes may already belong to the next request. Reads are
 * held to the idle limit and the request deadline, writes to the idle limit alone.
 */
#include "customer_display/bounded_socket_stream.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace {

using Clock = BoundedSocketStream::Clock;

// An address of another family leaves `port` as it was and makes `ip` empty.
void describe(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

BoundedSocketStream::BoundedSocketStream(socket_t sock, const Limits& limits)
    : sock_(sock), limits_(limits), deadline_(Clock::now() + limits.requestTime) {}

bool BoundedSocketStream::waitFor(short events, Clock::time_point until) const {
    pollfd watched{sock_, events, 0};
    for (;;) {
        // Worked out anew on each pass, so a signal that interrupts `poll` does not lengthen the
        // wait. Fractions are cut: with 0.9 ms left the wait is over.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0)
            return false;
        const int ready = ::poll(&watched, 1, static_cast<int>(left));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

bool BoundedSocketStream::waitForRequest(std::chrono::milliseconds limit) const {
    // Bytes read ahead have left the socket, so `poll` would not report them.
    return bufferStart_ < bufferEnd_ || waitFor(POLLIN, Clock::now() + limit);
}

void BoundedSocketStream::beginRequest() {
    handedOut_ = 0;
    deadline_ = Clock::now() + limits_.requestTime;
}

bool BoundedSocketStream::is_readable() const {
    return bufferStart_ < bufferEnd_ ||
           waitFor(POLLIN, std::min(deadline_, Clock::now() + limits_.idle));
}

bool BoundedSocketStream::is_writable() const {
    return waitFor(POLLOUT, Clock::now() + limits_.idle);
}

ssize_t BoundedSocketStream::read(char* ptr, size_t size) {
    if (handedOut_ >= limits_.requestBytes)
        return -1;
    if (bufferStart_ == bufferEnd_) {
        if (!is_readable())
            return -1;
        const ssize_t received = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
        // Zero means the peer closed its side and is passed on as the end of input.
        if (received <= 0)
            return received;
        bufferStart_ = 0;
        bufferEnd_ = static_cast<size_t>(received);
    }
    // With a budget of 1000 bytes, 900 handed out and 300 buffered, a read of 200 gets 100; the
    // next one fails above.
    const size_t count =
        std::min({size, bufferEnd_ - bufferStart_, limits_.requestBytes - handedOut_});
    std::copy_n(buffer_.data() + bufferStart_, count, ptr);
    bufferStart_ += count;
    handedOut_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t BoundedSocketStream::write(const char* ptr, size_t size) {
    if (!is_writable())
        return -1;
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which ends the
    // process by default.
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
}

void BoundedSocketStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        describe(address, ip, port);
}

void BoundedSocketStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        describe(address, ip, port);
}

socket_t BoundedSocketStream::socket() const {
    return sock_;
}
