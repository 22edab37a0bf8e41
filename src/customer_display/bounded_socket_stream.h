#pragma once

#include <httplib.h>

#include <array>
#include <chrono>

// One accepted connection as the HTTP library reads and writes it, within
// limits: a request may hand the library at most `requestBytes` and must have
// arrived whole by its deadline, and a peer that stays silent, or does not
// take the answer, for `idle` is given up. The library's own reader keeps a
// line in memory until its end, however long.
class BoundedSocketStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        std::chrono::milliseconds idle;
        std::chrono::milliseconds requestTime;
        size_t requestBytes;
    };

    BoundedSocketStream(socket_t sock, const Limits& limits);

    // Waits up to `limit` for the first byte of another request.
    bool waitForRequest(std::chrono::milliseconds limit) const;
    // Opens the byte and time budget of the next request.
    void beginRequest();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

private:
    bool waitFor(short events, Clock::time_point until) const;

    socket_t sock_;
    Limits limits_;
    Clock::time_point deadline_;
    size_t handedOut_ = 0;
    std::array<char, 4096> buffer_{};
    size_t bufferStart_ = 0;
    size_t bufferEnd_ = 0;
};
