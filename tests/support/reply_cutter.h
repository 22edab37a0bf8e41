#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A TCP relay on 127.0.0.1 in front of a server on loopback, standing for the
// network between a register and its principal PC. It forwards both ways,
// except that the answers to requests carrying a marked text can be cut: such
// a request reaches the server whole, and once the server starts to answer
// the connection is closed without a byte of the answer, as when the network
// drops right after the principal committed. It can also stand for a
// principal that froze (its connections are taken, nothing is read or
// answered until it thaws, and then what queued up is served) or one that
// is slow to answer certain requests.
class ReplyCutter {
public:
    explicit ReplyCutter(int upstreamPort);
    ~ReplyCutter();
    ReplyCutter(const ReplyCutter&) = delete;
    ReplyCutter& operator=(const ReplyCutter&) = delete;

    int port() const { return port_; }
    // The answers to the next `count` requests holding `marker` are cut.
    void cutReplies(const std::string& marker, int count);
    // How many times `marker` went through towards the server.
    int seen(const std::string& marker) const;
    // Until `thaw`, nothing crosses either way: what clients send waits in
    // their connections, as with a principal stopped by the system.
    void freeze();
    void thaw();
    // The answers to requests holding `marker` reach the client `delay` late.
    void delayReplies(const std::string& marker, std::chrono::milliseconds delay);

private:
    void acceptConnections();
    void relay(int client);
    // Whether this request is one whose answer is to be cut.
    bool claimCut(const std::string& request);

    const int upstreamPort_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> relays_;
    std::string marker_;
    int cutsLeft_ = 0;
    std::string forwarded_;
    std::atomic<bool> frozen_{false};
    std::string delayMarker_;
    std::chrono::milliseconds delay_{0};
    // How long the answer to `request` is held before it goes.
    std::chrono::milliseconds delayFor(const std::string& request) const;
};
