#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

// A connection's socket (non-blocking) as httplib reads a request from it:
// first the bytes that already arrived (the head the poller collected), then
// the rest under a deadline for everything it reads and a bound on how much
// it may read, waking regularly to see whether the server stops.
class LimitedStream : public httplib::Stream {
public:
    struct Bounds {
        // From the start until the request has been read, plus a second for
        // every `bytesPerExtraSecond` that arrive.
        std::chrono::milliseconds read{10000};
        std::size_t bytesPerExtraSecond = 64 * 1024;
        // Any single wait for the peer to take more of the reply.
        std::chrono::milliseconds write{5000};
        // Bytes read from the socket, on top of those given at the start.
        std::size_t bytes = 0;
    };

    LimitedStream(socket_t sock, const Bounds& bounds, std::string arrived,
                  std::function<bool()> stopping);

    // What arrived and was not read: the start of a next request.
    std::string unread() const;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

    static std::string addressOf(const sockaddr_storage& address);
    static sockaddr_storage peerOf(socket_t sock);

private:
    bool fill();
    bool waitFor(short event, std::chrono::steady_clock::time_point deadline) const;

    socket_t sock_;
    std::chrono::steady_clock::time_point readDeadline_;
    std::chrono::milliseconds writeLimit_;
    std::chrono::steady_clock::duration extraPerByte_;
    std::size_t bytesLeft_;
    std::function<bool()> stopping_;
    std::string buffer_;
    std::size_t pending_ = 0;
};
