/*
 * Serves each connection for a limited number of requests on a worker thread and keeps the set of
 * open sockets so they can be shut down together. process_and_close_socket registers the socket,
 * answers requests in turn and unregisters it. dropConnections, under the same mutex, shuts down
 * the registered ones and makes track refuse newcomers.
 */
#include "customer_display/bounded_http_server.h"

#include "customer_display/bounded_task_queue.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Set while answering a request that could not be read, on the thread that
// serves its connection.
thread_local bool tUnreadableRequest = false;

bool unreadable(int status) {
    return status == 400 || status == 413 || status == 414;
}

}  // namespace

BoundedHttpServer::BoundedHttpServer(const Limits& limits) : limits_(limits) {
    set_error_handler(HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        if (unreadable(response.status))
            tUnreadableRequest = true;
        return HandlerResponse::Unhandled;
    }));
}

void BoundedHttpServer::dropConnections() {
    std::lock_guard lock(mutex_);
    dropping_ = true;
    // shutdown only ends the traffic; the thread serving each socket still closes it in forget.
    for (const socket_t sock : open_)
        ::shutdown(sock, SHUT_RDWR);
}

bool BoundedHttpServer::track(socket_t sock) {
    std::lock_guard lock(mutex_);
    if (dropping_ || !BoundedTaskQueue::onWorker())
        return false;
    open_.insert(sock);
    return true;
}

void BoundedHttpServer::forget(socket_t sock) {
    {
        std::lock_guard lock(mutex_);
        // Erased before the close, because the system may reuse the number at once and
        // dropConnections would then shut down an unrelated socket.
        open_.erase(sock);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
    if (!track(sock)) {
        ::close(sock);
        return false;
    }
    BoundedSocketStream stream(sock, limits_.request);
    bool answered = true;
    for (int served = 0; served < limits_.requestsPerConnection && answered; ++served) {
        const auto wait = served == 0 ? limits_.request.idle : limits_.keepAlive;
        if (!stream.waitForRequest(wait))
            break;
        stream.beginRequest();
        // The flag belongs to the thread, not the connection, so an earlier request's mark must be
        // cleared.
        tUnreadableRequest = false;
        bool closedByPeer = false;
        const bool last = served + 1 == limits_.requestsPerConnection;
        answered = process_request(stream, last, closedByPeer, [](httplib::Request&) {});
        // The unread rest of such a request could be taken for the next one.
        if (closedByPeer || tUnreadableRequest)
            break;
    }
    forget(sock);
    return answered;
}
