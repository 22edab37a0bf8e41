#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace httplib {
class Client;
}

// Keeps the connection-lost notice of an idle register true. Whenever
// nothing has been heard from the principal for an interval, it asks "hello"
// on a connection of its own, bounded to a couple of seconds, and reports the
// outcome for the watched database to LanConnection: a principal that was
// killed, switched off or frozen covers the window within seconds, and one
// that answers again uncovers it. A "hello" costs the principal no database
// work; a busy refusal (503) means it is alive and changes nothing. Works on
// a thread of its own; stopping waits for it, and a report that had not
// reached the window by then is dropped.
class LanHeartbeat {
public:
    struct Timing {
        // Silence after which the principal is asked.
        std::chrono::milliseconds interval;
        std::chrono::milliseconds connectBound;
        // From the request sent to the whole reply.
        std::chrono::milliseconds replyBound;
    };
    static constexpr Timing kOnLan{std::chrono::milliseconds(3000),
                                   std::chrono::milliseconds(2000),
                                   std::chrono::milliseconds(2000)};
    // A VPN's round trip is slower and less even.
    static constexpr Timing kOverVpn{std::chrono::milliseconds(3000),
                                     std::chrono::milliseconds(4000),
                                     std::chrono::milliseconds(4000)};

    // Starts at once. `watchNumber`: the watch of the database it stands for
    // (LanConnection::watch).
    LanHeartbeat(const QString& host, int port, const QString& token, std::uint64_t watchNumber,
                 const Timing& timing);
    ~LanHeartbeat();
    LanHeartbeat(const LanHeartbeat&) = delete;
    LanHeartbeat& operator=(const LanHeartbeat&) = delete;

    // Cuts a check in flight and waits for the thread; nothing is reported
    // afterwards. A connection still being made to a silent host may hold it
    // up to the connect bound.
    void stop();

private:
    // What one check learnt: none when it says nothing new (a busy
    // principal), else the problem to report, itself none when all is well.
    using Outcome = std::optional<std::optional<QString>>;

    void run();
    // Sleeps until a check is due or the heartbeat stops; false once stopped.
    bool waitForSilence(std::unique_lock<std::mutex>& lock);
    Outcome check();

    const std::string token_;
    const std::uint64_t watchNumber_;
    const Timing timing_;
    std::unique_ptr<httplib::Client> client_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<bool> finished_{false};
    std::chrono::steady_clock::time_point lastCheck_;
    std::thread thread_;
};
