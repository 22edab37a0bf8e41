#pragma once

#include "customer_display/bounded_socket_stream.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <set>

// An HTTP server of the library whose connections are read within the limits
// of `BoundedSocketStream`, hold a worker for a bounded number of requests,
// and can all be dropped at once when the server stops. A request the server
// cannot read (400, 413, 414) ends its connection.
class BoundedHttpServer : public httplib::Server {
public:
    struct Limits {
        BoundedSocketStream::Limits request;
        std::chrono::milliseconds keepAlive;  // wait for the next request
        int requestsPerConnection;
    };

    explicit BoundedHttpServer(const Limits& limits);

    // Closes every open connection and refuses the ones still to come; their
    // requests end unanswered.
    void dropConnections();

private:
    bool process_and_close_socket(socket_t sock) override;
    bool track(socket_t sock);
    void forget(socket_t sock);

    const Limits limits_;
    std::mutex mutex_;
    std::set<socket_t> open_;
    bool dropping_ = false;
};
