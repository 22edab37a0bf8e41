#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

// The HTTP side of the LAN server, hardened against what any program on the
// network can send: one request per connection, read whole within a time
// limit however slowly its bytes arrive, with a bound on the bytes read, and
// a cap on the connections served at once for each sending address, so a few
// stalled or hostile senders cannot take every worker away from the
// registers.
class LanHttpServer : public httplib::Server {
public:
    struct Limits {
        std::size_t workers = 48;
        int connectionsPerAddress = 8;
        // From the connection's arrival until its request (head and body)
        // has been read, plus a second for every `bytesPerExtraSecond` that
        // arrive: a large batch over a slow VPN still gets in, a sender that
        // trickles a byte now and then does not hold a worker for long.
        std::chrono::milliseconds requestRead{10000};
        std::size_t bytesPerExtraSecond = 64 * 1024;
        // Any single wait for the peer to take more of the reply.
        std::chrono::milliseconds write{5000};
        // Head and body together.
        std::size_t requestBytes = 0;
        // Whether a sending address is served at all; a refused one gets an
        // error reply before anything of its request is read.
        std::function<bool(const std::string& address)> admitsPeer;
        std::function<std::string()> refusedBody;
    };

    explicit LanHttpServer(const Limits& limits);

    // The reply, as JSON text, to a sender that is over its address's cap.
    static std::string busyBody();

private:
    bool process_and_close_socket(socket_t sock) override;
    bool admit(const std::string& address);
    // Answers without reading the request; with `linger`, what the sender
    // already sent is received and dropped first so the answer reaches it.
    void refuse(socket_t sock, const char* status, const std::string& body, bool linger);
    void release(const std::string& address);
    bool stopping() const;

    const Limits limits_;
    std::mutex mutex_;
    std::map<std::string, int> connections_;
};
