#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// A plain TCP connection to a loopback port, for what no HTTP client would
// send: part of a request, a request hidden in another's body.
class RawConnection {
public:
    // Far above any wait of a test: reached only when the server fails to
    // answer or to end the connection at all.
    static constexpr std::chrono::seconds kPatience{30};

    // From `from` (another address of 127/8) when given.
    explicit RawConnection(int port, const char* from = nullptr);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    void send(const std::string& bytes);
    // Tells the server that nothing more will come.
    void finishSending();
    // Reads one reply whose body is `bodyBytes` long.
    std::string readReply(std::size_t bodyBytes);
    // Everything until the server ends the connection; false when it does
    // not end it within the patience.
    bool readToEnd(std::string& received);

private:
    int sock_;
    bool connected_ = false;
};
