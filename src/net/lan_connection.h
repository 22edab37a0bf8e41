#pragma once

#include "core/notifier.h"

#include <QString>

#include <functional>
#include <optional>

// The state of this register's link to its principal PC: the sentence the
// connection-lost overlay shows (none while the link is fine) and the probe
// that its retry button runs. Only the current company's RemoteDb reports here.
class LanConnection {
public:
    // Tests the link; throws when the principal does not answer.
    using Probe = std::function<void()>;

    static Notifier<std::optional<QString>>& problem();

    // The probe of `owner` becomes the retry probe; the problem is cleared.
    static void watch(const void* owner, Probe probe);
    // Drops the probe if it still belongs to `owner` (a closed database).
    static void release(const void* owner);
    // No probe and no problem (a local company was opened).
    static void forget();
    static void ok();
    static void failed(const QString& sentence);
    // True at once without a probe; otherwise runs it and says whether it
    // succeeded (its failure has already set the problem).
    static bool retry();
};
