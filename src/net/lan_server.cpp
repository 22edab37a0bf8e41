#include "net/lan_server.h"

#include "core/user_error.h"
#include "db/db_error.h"
#include "db/sqlite_db.h"
#include "net/gzip.h"
#include "net/lan_http_server.h"
#include "net/lan_operations.h"
#include "net/lan_peer_check.h"
#include "net/lan_settings.h"
#include "net/pairing_code.h"
#include "net/remote_access.h"
#include "net/request_parser.h"

#include <httplib.h>
#include <sqlite3.h>

namespace {

using Json = LanCodec::Json;
using Clock = std::chrono::steady_clock;

// Room for the request line and headers on top of the largest body.
constexpr size_t kHeadBytes = 64 * 1024;
constexpr auto kListenerStartLimit = std::chrono::seconds(2);
// httplib packs replies of a few content types by itself, never this one: a
// reply is packed here, once, and only for a register that takes gzip.
const char kJsonType[] = "application/json; charset=utf-8";
// Smaller replies go as they are: packing would save the register less time
// than it costs the principal.
constexpr size_t kPackedFrom = 16 * 1024;

// The reply's text is handed over, not copied: a large result is packed
// from it and then dropped.
void answer(httplib::Response& response, int status, std::string text, bool packable = false) {
    response.status = status;
    if (packable && text.size() > kPackedFrom) {
        text = Gzip::compress(text);
        response.set_header("Content-Encoding", "gzip");
    }
    response.body = std::move(text);
    response.set_header("Content-Type", kJsonType);
}

void answer(httplib::Response& response, int status, const Json& body, bool packable = false) {
    answer(response, status, LanCodec::dumped(body), packable);
}

// What is left until the deadline, never less than a millisecond.
std::chrono::milliseconds timeLeft(Clock::time_point deadline) {
    return std::max(std::chrono::milliseconds(1),
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

Json failure(const QString& text, int engineCode = 0) {
    Json body = Json::object();
    body["ok"] = false;
    body["error"] = text.toStdString();
    if (engineCode != 0)
        body["code"] = engineCode;
    return body;
}

// SQLite's result code of a refusal by the database, 0 for any other failure:
// a register tells a full disk from a refused row by it.
int engineCodeOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        return e.code();
    } catch (...) {
        return 0;
    }
}

// The text of the error reply. Bound arguments never appear in it.
QString failureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const UserError& e) {
        return e.message();
    } catch (const DbError& e) {
        if ((e.code() & 0xff) == SQLITE_BUSY)
            return LanServer::busySentence();
        return e.message();
    } catch (const Json::parse_error&) {
        return QStringLiteral("La solicitud de la caja no es JSON válido.");
    } catch (const Json::exception&) {
        return QStringLiteral("La solicitud de la caja no es válida.");
    } catch (const std::bad_alloc&) {
        return QStringLiteral("La solicitud de la caja es demasiado grande.");
    } catch (const std::exception& e) {
        // A library's own words are English: the register reads the general sentence.
        qWarning("A register's request failed: %s", e.what());
    } catch (...) {
    }
    return QStringLiteral("La PC principal no pudo hacer la operación.");
}

}  // namespace

LanServer& LanServer::instance() {
    static LanServer server;
    return server;
}

LanServer::~LanServer() {
    stop();
}

void LanServer::setNetwork(const Network& network) {
    std::lock_guard lock(lifecycle_);
    network_ = network;
}

void LanServer::setIdleLimit(std::chrono::milliseconds limit) {
    idleLimit_ = limit;
}

void LanServer::setWorkLimit(std::chrono::milliseconds limit) {
    workLimit_ = limit;
}

QString LanServer::busySentence() {
    return QStringLiteral(
        "La PC principal está ocupada con otra operación y no se guardó nada; probá de nuevo.");
}

bool LanServer::isRunning() const {
    return port() != 0;
}

int LanServer::port() const {
    std::lock_guard lock(lifecycle_);
    return port_;
}

quint16 LanServer::discoveryPort() const {
    return responder_.port();
}

void LanServer::start(int port, const QString& dbPath, const QString& companyName) {
    stop();
    std::lock_guard lock(lifecycle_);
    try {
        shared_ = SqliteDb::open(dbPath);
    } catch (const std::exception&) {
        return;
    }
    dbPath_ = dbPath;
    company_ = companyName;
    token_ = LanSettings::token();

    LanHttpServer::Limits limits;
    limits.requestBytes = static_cast<size_t>(kMaxBodyBytes) + kHeadBytes;
    // Beyond the local network only the registers authorised for a VPN, read
    // afresh for each connection so a change applies at once.
    limits.admitsPeer = [](const std::string& address) {
        return LanPeerCheck::admits(QString::fromStdString(address), RemoteAccess::autorizadas());
    };
    limits.refusedBody = &LanPeerCheck::refusedBody;
    limits.headBytes = kHeadBytes;
    limits.acceptsCode = [token = token_](const std::string& code) {
        return PairingCode::matches(token, QString::fromStdString(code));
    };
    // A register's request inside a transaction that it cannot take as done
    // ends the transaction here too: the register rolls back when it can,
    // and the file's write lock must not wait for it meanwhile.
    limits.unanswered = [this, token = token_](const httplib::Headers& head) {
        const auto code = head.find("x-tavrin-token");
        const auto txn = head.find(LanCodec::kTransactionHeader);
        if (code != head.end() && txn != head.end() &&
            PairingCode::matches(token, QString::fromStdString(code->second)))
            transactions_.abandon(QString::fromStdString(txn->second));
    };
    auto http = std::make_unique<LanHttpServer>(limits);
    // Quick rebinding after a restart, but no sharing of the port with another
    // process (the library's default would allow that).
    http->set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // Everything that can be refused from the head is refused before any
    // byte of the body is read.
    http->set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            return admit(request, response) ? httplib::Server::HandlerResponse::Unhandled
                                            : httplib::Server::HandlerResponse::Handled;
        });
    http->Post("/db",
               [this](const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader& reader) { receive(request, reader, response); });
    const std::string host = network_.bindAddress.toStdString();
    const int bound =
        port == 0 ? http->bind_to_any_port(host) : (http->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        shared_->close();
        shared_.reset();
        return;
    }
    transactions_.reopen();
    http_ = std::move(http);
    listener_ = std::thread([server = http_.get()] { server->listen_after_bind(); });
    // `stop` only reaches a server whose loop has begun.
    for (const auto until = Clock::now() + kListenerStartLimit;
         !http_->is_running() && Clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    port_ = bound;

    DiscoveryResponder::Setup discovery;
    discovery.bindAddress = QHostAddress(network_.bindAddress);
    discovery.port = network_.discoveryPort;
    discovery.answer = LanDiscovery::answer(company_, port_);
    discovery.broadcastTargets = network_.broadcastTargets;
    discovery.broadcastPort = network_.broadcastPort;
    discovery.broadcastInterval = network_.broadcastInterval;
    responder_.start(discovery);
}

void LanServer::stop() {
    std::lock_guard lock(lifecycle_);
    transactions_.closeAll();
    if (http_) {
        http_->stop();
        if (listener_.joinable())
            listener_.join();
        http_.reset();
    }
    responder_.stop();
    if (shared_) {
        try {
            shared_->close();
        } catch (const std::exception&) {
            // Closing a connection that is going away anyway.
        }
        shared_.reset();
    }
    port_ = 0;
}

QString LanServer::tooBigSentence() {
    return QStringLiteral("La solicitud de la caja es demasiado grande.");
}

bool LanServer::admit(const httplib::Request& request, httplib::Response& response) const {
    if (request.method != "POST" || request.path != "/db") {
        response.status = 404;
        return false;
    }
    const QString offered = QString::fromStdString(request.get_header_value("x-tavrin-token"));
    if (!PairingCode::matches(token_, offered)) {
        Json refused = Json::object();
        refused["error"] = "Código de conexión inválido";
        answer(response, 401, refused);
        return false;
    }
    if (request.has_header("Content-Length") &&
        QByteArray::fromStdString(request.get_header_value("Content-Length")).toULongLong() >
            static_cast<quint64>(kMaxBodyBytes)) {
        answer(response, 413, failure(tooBigSentence()));
        return false;
    }
    return true;
}

void LanServer::receive(const httplib::Request& request, const httplib::ContentReader& reader,
                        httplib::Response& response) {
    std::string body;
    bool tooBig = false;
    const bool read = reader([&](const char* data, size_t length) {
        tooBig = body.size() + length > static_cast<size_t>(kMaxBodyBytes);
        if (!tooBig)
            body.append(data, length);
        return !tooBig;
    });
    if (tooBig)
        answer(response, 413, failure(tooBigSentence()));
    else if (read)
        handle(body, Gzip::accepted(request.get_header_value("Accept-Encoding")), response);
    else
        answer(response, 400, failure(QStringLiteral("La solicitud de la caja llegó incompleta.")));
}

void LanServer::handle(const std::string& body, bool packable, httplib::Response& response) {
    try {
        const auto deadline = Clock::now() + workLimit_.load();
        // The result's text becomes the reply in place, without a second copy.
        std::string reply = run(RequestParser::parse(body), deadline);
        reply.insert(0, R"({"ok":true,"result":)");
        reply.push_back('}');
        answer(response, 200, std::move(reply), packable);
    } catch (...) {
        answer(
            response, 500,
            failure(failureText(std::current_exception()), engineCodeOf(std::current_exception())));
    }
}

Json LanServer::hello() const {
    Json result = Json::object();
    result["company"] = company_.toStdString();
    result["version"] = 2;
    result["offers"] = {"rowArrays", "gzip", "keepAlive"};
    return result;
}

std::string LanServer::run(const Json& request, Clock::time_point deadline) {
    const QString op = LanCodec::requiredText(request, "op");
    if (op == QLatin1String("hello"))
        return LanCodec::dumped(hello());
    if (op == QLatin1String("txnBegin"))
        return LanCodec::dumped(
            transactions_.begin(dbPath_, idleLimit_, timeLeft(deadline)).toStdString());
    if (op == QLatin1String("txnCommit")) {
        // An id that is no longer open was rolled back: the register must not
        // take its work for saved.
        const auto txn = transactions_.take(LanCodec::requiredText(request, "txn"));
        if (!txn)
            throw UserError(RemoteTransaction::expiredSentence());
        txn->commit();
        return LanCodec::dumped(nullptr);
    }
    if (op == QLatin1String("txnRollback")) {
        if (const auto txn = transactions_.take(LanCodec::requiredText(request, "txn")))
            txn->rollback();
        return LanCodec::dumped(nullptr);
    }
    if (!LanOperations::offers(op)) {
        if (const Operation operation = offered(op))
            return onShared(deadline, [&](SqliteDb& db) {
                return LanCodec::dumped(operation(db, request));
            });
        throw UserError(QStringLiteral("Operación desconocida: ") + op);
    }
    const QString txn = LanCodec::optionalText(request, "txn");
    if (txn.isEmpty())
        return runShared(op, request, deadline);
    return transactions_.find(txn)->run(
        [&op, &request](AppExec& exec) { return LanOperations::run(exec, op, request); });
}

std::string LanServer::runShared(const QString& op, const Json& request,
                                 Clock::time_point deadline) {
    return onShared(deadline, [&](SqliteDb& db) { return LanOperations::run(db, op, request); });
}

std::string LanServer::onShared(Clock::time_point deadline,
                                const std::function<std::string(SqliteDb&)>& work) {
    const std::unique_lock use(sharedUse_, deadline);
    if (!use.owns_lock())
        throw UserError(busySentence());
    shared_->setBusyTimeout(timeLeft(deadline));
    shared_->limitValueBytes(LanOperations::maxValueBytes());
    return work(*shared_);
}

void LanServer::offer(const QString& op, Operation operation) {
    std::lock_guard lock(offersMutex_);
    offers_.insert(op, std::move(operation));
}

void LanServer::withdraw(const QString& op) {
    std::lock_guard lock(offersMutex_);
    offers_.remove(op);
}

LanServer::Operation LanServer::offered(const QString& op) const {
    std::lock_guard lock(offersMutex_);
    return offers_.value(op);
}
