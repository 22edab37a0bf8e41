#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

// The HTTP side of the LAN server, hardened against what any program on the
// network can send: a bounded number of requests per connection, each read
// whole within a time limit however slowly its bytes arrive, with a bound on
// the bytes read, a bounded wait between them, and a cap on the connections
// served at once for each sending address, so a few stalled or hostile
// senders cannot take every worker away from the registers.
//
// A connection goes on only after a reply with status 200 (any other may have
// left part of its request unread, which must never be taken for the next
// request) and while few connections of its address wait. The server keeps
// the post-routing handler for that: the reply then tells the register
// whether the connection stays open.
class LanHttpServer : public httplib::Server {
public:
    struct Limits {
        std::size_t workers = 48;
        int connectionsPerAddress = 8;
        // From the connection's arrival, or from the first byte of a later
        // request on it, until the request (head and body) has been read,
        // plus a second for every `bytesPerExtraSecond` that arrive: a large
        // batch over a slow VPN still gets in, a sender that trickles a byte
        // now and then does not hold a worker for long.
        std::chrono::milliseconds requestRead{10000};
        std::size_t bytesPerExtraSecond = 64 * 1024;
        // Any single wait for the peer to take more of the reply.
        std::chrono::milliseconds write{5000};
        // Head and body together, for each request.
        std::size_t requestBytes = 0;
        // A connection holds a worker while it waits for its next request:
        // for this long at most, and for this many requests in all (1: one
        // request per connection).
        std::chrono::milliseconds idleBetweenRequests{5000};
        int requestsPerConnection = 100;
        // How many connections of one address may wait for a next request
        // at once; the others close after their reply. Well under
        // `connectionsPerAddress`, so that what a register asks at once (its
        // window and its background jobs, each on a connection of its own)
        // always finds a place beside the connections it keeps.
        int waitingPerAddress = 2;
        // Whether a sending address is served at all, asked before each
        // request; a refused one gets an error reply before anything of its
        // request is read.
        std::function<bool(const std::string& address)> admitsPeer;
        std::function<std::string()> refusedBody;
    };

    explicit LanHttpServer(const Limits& limits);

    // The reply, as JSON text, to a sender that is over its address's cap.
    static std::string busyBody();

private:
    bool process_and_close_socket(socket_t sock) override;
    bool serve(socket_t sock, const std::string& address);
    bool serveRequests(socket_t sock, const std::string& address);
    // Refuses the sender with 403 when it is no longer let in.
    bool admitsPeer(socket_t sock, const std::string& address);
    bool admit(const std::string& address);
    // Takes one of the address's places for a connection waiting between
    // requests; false when they are all taken.
    bool startWaiting(const std::string& address);
    void stopWaiting(const std::string& address);
    // Answers without reading the request, leaving the socket to be closed;
    // with `linger`, what the sender already sent is received and dropped
    // first so the answer reaches it.
    void refuse(socket_t sock, const char* status, const std::string& body, bool linger);
    void release(const std::string& address);
    bool stopping() const;

    const Limits limits_;
    std::mutex mutex_;
    std::map<std::string, int> connections_;
    std::map<std::string, int> waiting_;
};
