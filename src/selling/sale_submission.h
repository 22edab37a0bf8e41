#pragma once

#include "net/remote_db.h"
#include "selling/sale_outcome.h"
#include "selling/sale_request.h"

#include <chrono>
#include <functional>

class AppDb;

// Hands a sale over to be recorded on the database given and says how it
// ended. On the company's own file, SaleRecorder there. On a register, one
// "sale" request to the principal PC, asked again with the same key while no
// answer comes; a principal of a version without that request gets the sale
// through a remote transaction instead, as before.
class SaleSubmission {
public:
    // Requests sent before the outcome is left unknown.
    static constexpr int kAsks = 3;
    static constexpr std::chrono::milliseconds kPause{500};
    // Each ask waits this long at most: a principal that is only slow still
    // records the sale once, since asking again under the key is safe, and a
    // cashier facing one that froze or went away hears so within seconds.
    static constexpr RemoteDb::RequestTimeLimits kAskLimits{std::chrono::milliseconds(1500),
                                                            std::chrono::milliseconds(3000)};
    // The longest a submission waits on a principal that never answers.
    static constexpr std::chrono::milliseconds kLongestWait =
        kAsks * (kAskLimits.connect + kAskLimits.reply) + (kAsks - 1) * kPause;

    // `askedBefore`: a request with this key went out earlier and got no
    // answer, so only an answer about this key settles it. `onAsk` hears the
    // number (from 1) of each request as it goes out. Blocks until the
    // principal answers or every ask is spent; never throws.
    static SaleOutcome submit(AppDb& db, const SaleRequest& request, bool askedBefore,
                              const std::function<void(int ask)>& onAsk = {});
    // Whether submitting on `db` waits on the network: the principal PC's.
    static bool waitsOnNetwork(const AppDb& db);
};
