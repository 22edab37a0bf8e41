#pragma once

#include <chrono>
#include <string>

// A connection of the LAN server while no worker has it: waiting for its
// first request's head, or kept open after a reply for its next request.
struct WaitingConnection {
    int sock = -1;
    std::string address;
    // What has arrived of the next request: the head, and whatever came
    // with it.
    std::string arrived;
    // Its arrival, or the reply after which it was kept.
    std::chrono::steady_clock::time_point since;
    // When the first byte of a kept connection's next request came.
    std::chrono::steady_clock::time_point headStarted;
    int requestsServed = 0;
    // Kept after a reply to a request that showed the pairing code.
    bool kept = false;
};
