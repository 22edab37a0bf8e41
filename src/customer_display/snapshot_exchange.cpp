/*
 * Pairs requests with builds by number: a request takes the next ticket, a build notes the highest
 * one given out as it begins, and publishing releases the requests up to that ticket.
 */
#include "customer_display/snapshot_exchange.h"

SnapshotExchange::SnapshotExchange(std::string initial) : latest_(std::move(initial)) {}

std::string SnapshotExchange::await(std::chrono::milliseconds limit,
                                    const BuildRequest& askForBuild) {
    const std::uint64_t ticket = ++requested_;
    // One build asked at a time serves every request that came before it
    // starts: `beginBuild` clears the flag before it reads the tickets.
    if (!buildAsked_.exchange(true) && !askForBuild()) {
        // Taken back so that the next request may ask again.
        buildAsked_ = false;
        std::lock_guard lock(mutex_);
        return latest_;
    }
    std::unique_lock lock(mutex_);
    published_.wait_for(lock, limit, [&] { return closed_ || served_ >= ticket; });
    return latest_;
}

std::uint64_t SnapshotExchange::beginBuild() {
    buildAsked_ = false;
    // If tickets 4 and 5 are out, this build serves both; request 6, arriving during it, waits for
    // another.
    return requested_.load();
}

void SnapshotExchange::publish(std::uint64_t ticket, std::optional<std::string> snapshot) {
    {
        std::lock_guard lock(mutex_);
        if (snapshot)
            latest_ = std::move(*snapshot);
        // The maximum keeps an older ticket from moving the mark back.
        served_ = std::max(served_, ticket);
    }
    published_.notify_all();
}

void SnapshotExchange::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    published_.notify_all();
}

void SnapshotExchange::reopen() {
    std::lock_guard lock(mutex_);
    closed_ = false;
}
