#pragma once

#include "net/discovery_responder.h"
#include "net/lan_codec.h"
#include "net/lan_discovery.h"
#include "net/remote_transactions.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class LanHttpServer;

namespace httplib {
class ContentReader;
struct Request;
struct Response;
}  // namespace httplib

class SqliteDb;

// The principal PC's side of LAN sharing: an HTTP server on threads of its
// own that runs the registers' database calls on connections of its own to
// the company file, holds their transactions open between requests, and the
// discovery responder with its periodic broadcast.
class LanServer {
public:
    static constexpr std::chrono::milliseconds kIdleLimit{20000};
    static constexpr qsizetype kMaxBodyBytes = 16 * 1024 * 1024;
    // How long a request may wait for the database before it is answered
    // with an error and left undone: well inside the 20 s a register on the
    // LAN waits for its reply, so a write it takes for failed never lands
    // later.
    static constexpr std::chrono::milliseconds kWorkLimit{12000};

    // Where the server listens and broadcasts; tests keep all of it on
    // loopback.
    struct Network {
        QString bindAddress = QStringLiteral("0.0.0.0");
        quint16 discoveryPort = LanDiscovery::kPort;  // 0: any free port
        QList<QHostAddress> broadcastTargets{QHostAddress(QHostAddress::Broadcast)};
        quint16 broadcastPort = LanDiscovery::kPort;
        std::chrono::milliseconds broadcastInterval{20000};
    };

    // An operation that a higher layer offers the registers beside the plain
    // database calls. It runs on the principal's connection for plain calls,
    // which it has to itself while it runs, and answers the reply's `result`;
    // what it throws becomes the error reply.
    using Operation = std::function<LanCodec::Json(AppDb& db, const LanCodec::Json& request)>;

    static LanServer& instance();
    ~LanServer();

    // Offers `op` from now on, across stops and starts; an offer of the same
    // name is replaced. The protocol's own ops cannot be offered.
    void offer(const QString& op, Operation operation);
    // Stops offering `op`: registers are answered as by a principal that never knew it.
    void withdraw(const QString& op);

    // Stops whatever runs, then serves the company file on the port (0: any
    // free port) with the pairing code of LanSettings. A port that cannot be
    // bound leaves the server stopped; nothing is thrown.
    void start(int port, const QString& dbPath, const QString& companyName);
    // Rolls back every open remote transaction and closes the sockets.
    void stop();

    bool isRunning() const;
    // The bound HTTP port, 0 while stopped.
    int port() const;
    // The bound discovery port, 0 while the responder does not run.
    quint16 discoveryPort() const;

    void setNetwork(const Network& network);
    // How long a remote transaction may stay unused before it rolls back.
    void setIdleLimit(std::chrono::milliseconds limit);
    void setWorkLimit(std::chrono::milliseconds limit);

    // The reply to a request that could not have the database in time.
    static QString busySentence();

private:
    LanServer() = default;
    // False when the head alone decides the reply (wrong path, wrong code,
    // a declared body over the limit), which is then already set.
    bool admit(const httplib::Request& request, httplib::Response& response) const;
    // Reads the body, refusing it once it passes the limit (chunked bodies
    // declare no length), and answers it.
    void receive(const httplib::Request& request, const httplib::ContentReader& reader,
                 httplib::Response& response);
    // `packable`: the register takes a gzipped reply.
    void handle(const std::string& body, bool packable, httplib::Response& response);
    static QString tooBigSentence();
    // The JSON text of the reply's result.
    std::string run(const LanCodec::Json& request, std::chrono::steady_clock::time_point deadline);
    // One operation on the shared connection, refused when the connection or
    // the file's lock cannot be had before the deadline.
    std::string runShared(const QString& op, const LanCodec::Json& request,
                          std::chrono::steady_clock::time_point deadline);
    // The work on the shared connection, once it and the file's lock can be
    // had before the deadline; refused otherwise. Values on it are limited as
    // for every register's statements (LanOperations::maxValueBytes).
    std::string onShared(std::chrono::steady_clock::time_point deadline,
                         const std::function<std::string(SqliteDb&)>& work);
    Operation offered(const QString& op) const;
    LanCodec::Json hello() const;

    mutable std::mutex lifecycle_;
    Network network_;
    std::atomic<std::chrono::milliseconds> idleLimit_{kIdleLimit};
    std::atomic<std::chrono::milliseconds> workLimit_{kWorkLimit};
    std::timed_mutex sharedUse_;
    mutable std::mutex offersMutex_;
    QHash<QString, Operation> offers_;

    std::unique_ptr<LanHttpServer> http_;
    std::thread listener_;
    int port_ = 0;
    DiscoveryResponder responder_;
    std::unique_ptr<SqliteDb> shared_;
    RemoteTransactions transactions_;
    QString dbPath_;
    QString company_;
    QString token_;
};
