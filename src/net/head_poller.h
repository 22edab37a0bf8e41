#pragma once

#include "net/waiting_connection.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One thread that watches every connection of the LAN server that no worker
// holds: new ones until their request head is in, kept ones until their next
// request's head is in. It reads without blocking and hands a connection on
// only once its whole head ("\r\n\r\n") has arrived, so an idle or slow
// peer costs a file descriptor and a few bytes, never a thread.
//
// Connections that have not yet shown a head (new ones, not kept ones) are
// bounded: for each address and in all. A newcomer over either bound closes
// the oldest of them, so a register that connects later still gets in; for
// its address's bound, only one that has had a moment to send its head.
class HeadPoller {
public:
    struct Limits {
        // From arrival (or a kept connection's first byte of its next
        // request) until the whole head is in.
        std::chrono::milliseconds headRead{5000};
        // How long a kept connection waits for its next request.
        std::chrono::milliseconds idle{5000};
        std::size_t headBytes = 64 * 1024;
        int headlessPerAddress = 8;
        // A connection is never closed for a newcomer of its own address
        // before it has had this long to send its head: registers that
        // connect at the same moment all get in.
        std::chrono::milliseconds grace{1000};
        std::size_t headlessInAll = 2000;
    };
    // Called on the poller's thread; must be quick.
    using Ready = std::function<void(WaitingConnection&&)>;
    // Called on the poller's thread before a connection it drops is closed.
    using Dropped = std::function<void(const WaitingConnection&)>;

    HeadPoller(const Limits& limits, Ready ready, Dropped dropped);
    ~HeadPoller();
    HeadPoller(const HeadPoller&) = delete;
    HeadPoller& operator=(const HeadPoller&) = delete;

    // From any thread; after `stop` the connection is closed at once.
    void adopt(int sock, const std::string& address);
    void keep(WaitingConnection&& connection);
    // Closes every connection it watches and joins its thread.
    void stop();

private:
    void run();
    void takeIncoming();
    void admit(WaitingConnection&& connection);
    // The oldest connection without a head, of the address or of all, if it
    // arrived by then.
    void dropOldestHeadless(const std::string* address,
                            std::chrono::steady_clock::time_point arrivedBy);
    // False when the connection is to be dropped.
    bool receive(WaitingConnection& connection, bool& headComplete);
    std::chrono::steady_clock::time_point deadlineOf(const WaitingConnection& connection) const;
    int pollTimeout() const;
    // Its place among the connections without a head is free again.
    void leave(const WaitingConnection& connection);
    void drop(std::list<WaitingConnection>::iterator at);
    void wake();

    const Limits limits_;
    const Ready ready_;
    const Dropped dropped_;
    int wakeFd_ = -1;

    std::mutex mutex_;
    bool stopped_ = false;
    std::vector<WaitingConnection> incoming_;

    // The poller's thread only.
    std::list<WaitingConnection> watched_;
    std::map<std::string, int> headlessByAddress_;
    std::size_t headless_ = 0;

    std::thread thread_;
};
