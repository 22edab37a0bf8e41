#pragma once

#include "selling/sale_outcome.h"
#include "selling/sale_request.h"

#include <chrono>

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
    static constexpr std::chrono::milliseconds kPause{1000};

    // `askedBefore`: a request with this key went out earlier and got no
    // answer, so only an answer about this key settles it. Blocks until the
    // principal answers or every ask is spent; never throws.
    static SaleOutcome submit(AppDb& db, const SaleRequest& request, bool askedBefore);
    // Whether submitting on `db` waits on the network: the principal PC's.
    static bool waitsOnNetwork(const AppDb& db);
};
