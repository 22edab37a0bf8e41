#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A relay on 127.0.0.1 in front of a server on another loopback port: what a
// client sends it passes on, and back. It counts the connections it takes and
// the bytes of the server's replies, as they cross the wire.
class TcpRelay {
public:
    // `from`: the address of 127/8 the relay connects to the server from,
    // standing for another computer.
    explicit TcpRelay(int serverPort, std::string from = {});
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int port() const { return port_; }
    int connections() const { return connections_; }
    std::size_t bytesFromServer() const { return bytesFromServer_; }

private:
    void acceptConnections();
    void relay(int client, int server);

    const int serverPort_;
    const std::string from_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::atomic<std::size_t> bytesFromServer_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> relays_;
};
