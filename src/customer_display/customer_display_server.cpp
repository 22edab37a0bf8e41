/*
 * Serves a page and the cart's state as JSON over HTTP. `start` binds the port, reopens the
 * snapshot exchange and runs the accept loop on its own thread; `stop` closes the exchange first,
 * so that waiting requests can finish, then ends the server and joins that thread. A request for
 * "/estado" reaches `answer` on a server thread, which queues `refreshSnapshot` on the
 * application's thread and waits a bounded time for the JSON published there.
 */
#include "customer_display/customer_display_server.h"

#include "customer_display/customer_display_settings.h"
#include "net/lan_http_server.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkInterface>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr size_t kMaxBodyBytes = 1024;
constexpr auto kListenerStartLimit = 2s;

// A display or two poll every 500 ms. Only a whole request head reaches one of
// the few workers: idle, slow or numerous clients cost a file descriptor each,
// have a few seconds to send their head, and are bounded per address and in
// all (the oldest without a head goes). The page needs no pairing code.
LanHttpServer::Limits displayLimits() {
    LanHttpServer::Limits limits;
    limits.workers = 8;
    limits.unpairedWorkers = 1;
    limits.connectionsPerAddress = 8;
    limits.connectionsWithoutHead = 2000;
    limits.headRead = 3s;
    limits.headBytes = 32 * 1024;
    limits.requestRead = 5s;
    limits.requestBytes = 32 * 1024;
    limits.write = 3s;
    limits.idleBetweenRequests = 3s;
    limits.waitingPerAddress = 8;
    return limits;
}

const char kJsonType[] = "application/json; charset=utf-8";
const char kHtmlType[] = "text/html; charset=utf-8";

std::string builtInPage() {
    QFile page(QStringLiteral(":/customer_display/index.html"));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return page.readAll().toStdString();
}

void noPortSharing(socket_t sock) {
    const int yes = 1;
    // On Linux this lets a restart bind while old connections are still in TIME_WAIT, yet a second
    // listener on the same port is refused. SO_REUSEPORT, which would let two listeners share it,
    // is not set.
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

bool inRange(int port) {
    // Zero is refused because binding to it makes the system pick a free port.
    return port > 0 && port <= 65535;
}

}  // namespace

CustomerDisplayServer& CustomerDisplayServer::instance() {
    static CustomerDisplayServer server;
    return server;
}

// Starts from the empty state, so a request answered before the first build still gets valid JSON.
CustomerDisplayServer::CustomerDisplayServer() : snapshots_(CustomerDisplayState().toJsonText()) {}

CustomerDisplayServer::~CustomerDisplayServer() {
    stop();
}

void CustomerDisplayServer::aplicarAjuste() {
    CustomerDisplayServer& server = instance();
    try {
        if (CustomerDisplaySettings::enabled())
            server.start();
        else
            server.stop();
    } catch (const std::exception&) {
        // Also clears up after a `start` that threw halfway, for instance when the listener thread
        // could not be created.
        server.stop();
    }
}

void CustomerDisplayServer::setBindAddress(const QString& address) {
    // Read by the next `start`; a running server keeps its address.
    bindAddress_ = address;
}

bool CustomerDisplayServer::start() {
    stop();
    const int port = CustomerDisplaySettings::port();
    if (!inRange(port))
        return false;
    // Loaded once and kept across restarts. A failed load leaves it empty, so the next `start`
    // tries again.
    if (page_.empty())
        page_ = builtInPage();
    auto http = std::make_unique<LanHttpServer>(displayLimits());
    http->set_payload_max_length(kMaxBodyBytes);
    http->set_socket_options(noPortSharing);
    http->set_tcp_nodelay(true);
    http->set_default_headers(
        {{"Access-Control-Allow-Origin", "*"}, {"Cache-Control", "no-store"}});
    // Every method; routing reads a body (refusing one over the limit) first.
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        answer(request, response);
    };
    const std::string anyPath = ".*";
    http->Get(anyPath, handler)
        .Post(anyPath, handler)
        .Put(anyPath, handler)
        .Patch(anyPath, handler)
        .Delete(anyPath, handler)
        .Options(anyPath, handler);
    // Binding on the caller's thread lets a port in use be reported as false. `http_` is not set
    // yet, so the object stays stopped.
    if (!http->bind_to_port(bindAddress_.toStdString(), port))
        return false;
    // An earlier `stop` closed the exchange; left closed, requests would take the last snapshot
    // without waiting for a new one.
    snapshots_.reopen();
    http_ = std::move(http);
    // The thread holds a plain pointer, which stays valid because `stop` joins it before resetting
    // `http_`.
    listener_ = std::thread([server = http_.get()] { server->listen_after_bind(); });
    // `stop` only reaches a server whose loop has begun.
    for (const auto until = Clock::now() + kListenerStartLimit;
         !http_->is_running() && Clock::now() < until;)
        std::this_thread::sleep_for(1ms);
    port_ = port;
    return true;
}

void CustomerDisplayServer::stop() {
    if (!http_)
        return;
    // Requests waiting for the UI thread (this one) answer at once.
    snapshots_.close();
    // Its end closes every connection and joins every worker.
    http_->stop();
    // Not joinable when creating the thread threw after `http_` was set.
    if (listener_.joinable())
        listener_.join();
    http_.reset();
    port_ = 0;
}

int CustomerDisplayServer::port() const {
    return port_;
}

QStringList CustomerDisplayServer::direcciones(int port) {
    const QString suffix = QLatin1Char(':') + QString::number(port);
    QStringList addresses{QStringLiteral("http://localhost") + suffix};
    const QHostAddress linkLocal(QStringLiteral("169.254.0.0"));
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() != QAbstractSocket::IPv4Protocol || ip.isLoopback() ||
                ip.isInSubnet(linkLocal, 16))
                continue;
            addresses << QStringLiteral("http://") + ip.toString() + suffix;
        }
    }
    return addresses;
}

void CustomerDisplayServer::setFuente(const void* owner, Fuente fuente) {
    // Replaces an earlier owner without asking, so a new screen may register before the old one is
    // gone.
    owner_ = owner;
    fuente_ = std::move(fuente);
}

void CustomerDisplayServer::clearFuente(const void* owner) {
    // If A registers, then B, a late clear by A finds B as the owner and leaves B's function in
    // place.
    if (owner != owner_)
        return;
    owner_ = nullptr;
    fuente_ = nullptr;
}

void CustomerDisplayServer::refreshSnapshot() {
    // Taken before the state is read, so requests that arrive during the build are not counted as
    // served by it.
    const std::uint64_t ticket = snapshots_.beginBuild();
    std::optional<std::string> snapshot;
    try {
        snapshot = (fuente_ ? fuente_() : CustomerDisplayState()).toJsonText();
    } catch (const std::exception&) {
        // The display keeps the last snapshot.
    }
    // Runs after a failure too: the empty optional keeps the old text but releases the requests,
    // which would otherwise wait out their limit.
    snapshots_.publish(ticket, std::move(snapshot));
}

bool CustomerDisplayServer::askForSnapshot() {
    QCoreApplication* app = QCoreApplication::instance();
    // Queued, so it returns before the build runs in the event loop. False, when there is no
    // application object or the call cannot be queued, spares the request a useless wait.
    return app && QMetaObject::invokeMethod(
                      app, [this] { refreshSnapshot(); }, Qt::QueuedConnection);
}

void CustomerDisplayServer::answer(const httplib::Request& request, httplib::Response& response) {
    if (request.path == "/estado") {
        response.set_content(snapshots_.await(kSnapshotWait, [this] { return askForSnapshot(); }),
                             kJsonType);
    } else if (request.path == "/" || request.path == "/index.html") {
        response.set_content(page_, kHtmlType);
    } else {
        response.status = 404;
    }
}
