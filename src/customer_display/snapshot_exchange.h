#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

// Hands the newest snapshot from the one thread that may build it (the UI
// thread) to the threads that answer requests. A request asks for a build
// made after it arrived and waits a short while for it; when none comes in
// time, or the exchange is closed, it takes the last one.
class SnapshotExchange {
public:
    // Asks the building thread, without waiting, for a build; false when it
    // cannot be asked.
    using BuildRequest = std::function<bool()>;

    explicit SnapshotExchange(std::string initial);

    // On a request thread.
    std::string await(std::chrono::milliseconds limit, const BuildRequest& askForBuild);

    // On the building thread: first `beginBuild`, then `publish` with its
    // ticket; none keeps the last snapshot.
    std::uint64_t beginBuild();
    void publish(std::uint64_t ticket, std::optional<std::string> snapshot);

    // Wakes every waiting request; none waits until `reopen`.
    void close();
    void reopen();

private:
    std::atomic<std::uint64_t> requested_{0};
    std::atomic<bool> buildAsked_{false};
    std::mutex mutex_;
    std::condition_variable published_;
    std::string latest_;
    std::uint64_t served_ = 0;
    bool closed_ = false;
};
