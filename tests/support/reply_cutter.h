#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A TCP relay on 127.0.0.1 in front of a server on loopback, standing for the
// network between a register and its principal PC. It forwards both ways,
// except that the answers to requests carrying a marked text can be cut: such
// a request reaches the server whole, and once the server starts to answer
// the connection is closed without a byte of the answer, as when the network
// drops right after the principal committed.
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
};
