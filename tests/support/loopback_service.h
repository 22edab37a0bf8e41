#pragma once

#include <QString>

#include <httplib.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A stand-in for the maker's service on 127.0.0.1: answers every GET and POST
// with the handler the test sets, and keeps what it received.
class LoopbackService {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackService();
    ~LoopbackService();

    // "http://127.0.0.1:<port>", the form of `up_endpoint`.
    QString endpoint() const;
    void answer(Handler handler);
    // Answers every request with this status and body.
    void answer(int status, const std::string& body);

    struct Received {
        std::string method;
        std::string target;  // path and query
        std::string body;
    };
    std::vector<Received> received() const;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<Received> received_;
};

// An endpoint on 127.0.0.1 that takes connections and never answers.
class SilentService {
public:
    SilentService();
    ~SilentService();
    QString endpoint() const;

private:
    int socket_ = -1;
    int port_ = 0;
};

// An address on 127.0.0.1 where nothing listens (the connection is refused).
QString refusingEndpoint();
