#pragma once

#include "core/notifier.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

// The state of this register's link to its principal PC: the sentence the
// connection-lost overlay shows (none while the link is fine) and the probe
// that its retry button runs. Only the current company's RemoteDb and its
// heartbeat report here.
class LanConnection {
public:
    // Tests the link; throws when the principal does not answer.
    using Probe = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    static Notifier<std::optional<QString>>& problem();

    // The probe of `owner` becomes the retry probe; the problem is cleared.
    // Returns the number of this watch, which the next watch, release or
    // forget makes stale.
    static std::uint64_t watch(const void* owner, Probe probe);
    // Drops the probe if it still belongs to `owner` (a closed database).
    static void release(const void* owner);
    // No probe and no problem (a local company was opened).
    static void forget();
    static void ok();
    static void failed(const QString& sentence);
    // ok() (no sentence) or failed() for the database of watch `watchNumber`,
    // from any thread: dropped when it reaches the notifier's thread after
    // that database stopped being watched.
    static void reportFor(std::uint64_t watchNumber, const std::optional<QString>& sentence);
    // The last time the principal was heard from: any ok, the start of a watch.
    static Clock::time_point lastHeard();

    static QString lostContactSentence();
    static QString refusedSentence();
    // True at once without a probe; otherwise runs it and says whether it
    // succeeded (its failure has already set the problem).
    static bool retry();
};
