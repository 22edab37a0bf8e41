#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A principal PC that stopped answering: a listener on 127.0.0.1 that takes
// every connection and reads what comes, and never writes a byte back. Closing
// it hangs up on every client at once.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }
    // Whether a request reached it, waiting up to a few seconds.
    bool waitForRequest() const;
    void close();

private:
    void acceptConnections();

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> heard_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<int> clients_;
};
