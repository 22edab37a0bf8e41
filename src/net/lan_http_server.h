#pragma once

#include "net/waiting_connection.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class HeadPoller;

// The HTTP side of the LAN server, hardened against what any program on the
// network can send, so that a paired register is served at once whatever
// stalled, idle or hostile peers do.
//
// No thread waits on a peer that has not sent a whole request head: one
// thread (HeadPoller) watches every such connection without blocking, and
// hands on only a complete head. A head that carries the pairing code goes to
// the workers for registers; any other (no code or a wrong one, a wrong
// path) to a few workers of its own, which answer it from the head and close
// the connection. A register is therefore counted by its code, not by its
// address: many registers behind one address (a VPN, a NAT) are never refused
// for it. Connections that have not shown a head are bounded per address and
// in all; a newcomer over a bound closes the oldest of them.
//
// A worker reads the rest of the request within a time limit however slowly
// its bytes arrive, with a bound on the bytes read. After a reply with status
// 200 (any other may have left part of its request unread, which must never
// be taken for the next request) the connection goes back to the poller to
// wait for its next request, holding no worker; the post-routing handler
// decides it, so the reply tells the register whether the connection stays.
// A kept connection costs only a file descriptor, yet kept ones stay bounded:
// an idle limit, a number of requests per connection (so no connection lives
// for ever) and a number kept per address.
class LanHttpServer : public httplib::Server {
public:
    struct Limits {
        // Workers for requests that show the pairing code, and the few for
        // those that do not.
        std::size_t workers = 32;
        std::size_t unpairedWorkers = 4;
        // Connections of one address, and of all, that have not yet sent a
        // whole head; each may take this long to send it.
        // A newcomer over the address's number closes the oldest of them
        // that has waited `graceWithoutHead`.
        int connectionsPerAddress = 8;
        std::chrono::milliseconds graceWithoutHead{1000};
        std::size_t connectionsWithoutHead = 2000;
        std::chrono::milliseconds headRead{5000};
        std::size_t headBytes = 64 * 1024;
        // From a worker taking the request until it has been read whole,
        // plus a second for every `bytesPerExtraSecond` that arrive: a large
        // batch over a slow VPN still gets in, a sender that trickles a byte
        // now and then does not hold a worker for long.
        std::chrono::milliseconds requestRead{10000};
        std::size_t bytesPerExtraSecond = 64 * 1024;
        // Any single wait for the peer to take more of the reply.
        std::chrono::milliseconds write{5000};
        // Head and body together, for each request.
        std::size_t requestBytes = 0;
        // A kept connection waits this long for its next request, serves
        // this many requests in all (1: one request per connection), and
        // at most this many of one address are kept at once; the others
        // close after their reply.
        std::chrono::milliseconds idleBetweenRequests{5000};
        int requestsPerConnection = 100;
        int waitingPerAddress = 16;
        // The header that carries the pairing code and whether a code is
        // right. Without a check every request counts as paired.
        std::string codeHeader = "x-tavrin-token";
        std::function<bool(const std::string& code)> acceptsCode;
        // Whether a sending address is served at all, asked before each
        // request; a refused one gets an error reply before its body is read.
        std::function<bool(const std::string& address)> admitsPeer;
        std::function<std::string()> refusedBody;
        // A request that the sender cannot take as done: refused (a status
        // 4xx or 503) or with a reply that did not reach it.
        std::function<void(const httplib::Headers& head)> unanswered;
    };

    explicit LanHttpServer(const Limits& limits);
    ~LanHttpServer() override;

    // The reply, as JSON text, to a request refused before any of its body
    // was read because too many unpaired requests wait.
    static std::string busyBody();

private:
    bool process_and_close_socket(socket_t sock) override;
    void startWork();
    void stopWork();
    // A connection whose whole head is in, on the poller's thread.
    void route(WaitingConnection&& connection);
    void dropped(const WaitingConnection& connection);
    void serve(WaitingConnection&& connection, bool paired);
    bool showsCode(const std::string& head) const;
    // Refuses the sender with 403 when it is no longer let in.
    bool admitsPeer(socket_t sock, const std::string& address);
    // Takes one of the address's places for a kept connection; false when
    // they are all taken.
    bool startWaiting(const std::string& address);
    void stopWaiting(const std::string& address);
    // Answers without reading the request, leaving the socket to be closed;
    // with `linger`, what the sender already sent is received and dropped
    // first so the answer reaches it.
    void refuse(socket_t sock, const char* status, const std::string& body, bool linger);
    bool stopping() const;

    const Limits limits_;
    std::mutex mutex_;
    std::map<std::string, int> waiting_;
    std::unique_ptr<HeadPoller> poller_;
    std::unique_ptr<httplib::ThreadPool> paired_;
    std::unique_ptr<httplib::ThreadPool> unpaired_;
    std::atomic<std::size_t> unpairedWaiting_{0};
};
