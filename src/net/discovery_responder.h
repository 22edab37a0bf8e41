#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

// The principal's UDP side of discovery, on a thread of its own: answers each
// search query with the company's name and LAN port, and broadcasts the same
// answer periodically so the network path stays awake. A PC without a network
// refuses the broadcast and may refuse an answer; the responder then waits and
// reopens its socket on the same port, never spinning.
class DiscoveryResponder {
public:
    struct Setup {
        QHostAddress bindAddress;
        quint16 port = 0;  // 0: any free port
        QByteArray answer;
        QList<QHostAddress> broadcastTargets;
        quint16 broadcastPort = 0;
        std::chrono::milliseconds broadcastInterval{20000};
    };

    DiscoveryResponder() = default;
    ~DiscoveryResponder();
    DiscoveryResponder(const DiscoveryResponder&) = delete;
    DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

    // False when the socket cannot be bound (then nothing runs).
    bool start(const Setup& setup);
    void stop();
    // The bound port, 0 while not running.
    quint16 port() const { return port_; }

private:
    void serve(Setup setup, std::promise<quint16>* bound);
    // Sleeps in short steps, so that `stop` returns soon.
    void pause(std::chrono::milliseconds length) const;

    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<quint16> port_{0};
};
