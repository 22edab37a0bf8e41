/*
 * Sends single HTTP requests to an address and turns every outcome into a Reply, with failures
 * described in Spanish. Both get and postJson split the address into a client and a path, send,
 * and pass the result through one translation. An address that cannot be used is answered without
 * touching the network. Each request builds its own client; the only state kept between calls is
 * the default endpoint.
 */
#include "support/maker_service.h"

#include "core/global_store.h"

#include <QUrl>

#include <httplib.h>

#include <memory>
#include <optional>

namespace {

const char kJsonType[] = "application/json";

// The client is bound to scheme, host and port, while the path goes with each request, so the two
// travel together.
struct Target {
    std::unique_ptr<httplib::Client> client;
    std::string path;
};

// Returns none for an invalid address, one without a host, or a scheme other than http and https.
std::optional<Target> targetOf(const QUrl& url, const MakerService::Limits& limits) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    // An address that names no port gets 443 for https and 80 for http; a port it does name wins.
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    const QString base = scheme + QStringLiteral("://") + url.host(QUrl::FullyEncoded) +
                         QLatin1Char(':') + QString::number(port);
    Target target{std::make_unique<httplib::Client>(base.toStdString()), {}};
    target.client->set_connection_timeout(limits.connect);
    // The response limit bounds each wait while reading and, separately, while writing. It is not
    // a limit on the whole request, which can take longer.
    target.client->set_read_timeout(limits.response);
    target.client->set_write_timeout(limits.response);
    target.client->set_keep_alive(false);
    QString path = url.path(QUrl::FullyEncoded);
    // A request needs a path, so an address with only a host asks for the root. With the query a=1
    // and no path, the result is "/?a=1".
    if (path.isEmpty())
        path = QStringLiteral("/");
    if (url.hasQuery())
        path += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    target.path = path.toStdString();
    return target;
}

MakerService::Reply replyOf(const httplib::Result& result) {
    MakerService::Reply reply;
    // Any answer from the server counts as a reply, even a 404 or 500: failure stays none, and
    // callers must look at the status themselves. When no answer came, the status stays 0.
    if (result) {
        reply.status = result->status;
        reply.body = result->body;
        return reply;
    }
    switch (result.error()) {
    case httplib::Error::Connection:
        reply.failure = MakerService::Failure::unreachable;
        reply.error = QStringLiteral("no se pudo llegar al servidor.");
        break;
    case httplib::Error::SSLConnection:
    case httplib::Error::SSLLoadingCerts:
    case httplib::Error::SSLServerVerification:
        reply.failure = MakerService::Failure::secureConnection;
        reply.error = QStringLiteral("la conexión segura falló.");
        break;
    case httplib::Error::Read:
    // A connection that times out is reported as other, not as unreachable, so callers that tell
    // failures apart see it together with a failed read.
    case httplib::Error::ConnectionTimeout:
        reply.failure = MakerService::Failure::other;
        reply.error = QStringLiteral("el servidor no respondió a tiempo.");
        break;
    default:
        reply.failure = MakerService::Failure::other;
        reply.error = QString::fromStdString(httplib::to_string(result.error()));
    }
    return reply;
}

MakerService::Reply badAddress() {
    MakerService::Reply reply;
    reply.failure = MakerService::Failure::other;
    reply.error = QStringLiteral("la dirección del servicio no es válida.");
    return reply;
}

// Returned by reference so that useDefaultEndpoint can replace the value for the rest of the run;
// the static is set from the build's value on first use.
QString& builtInEndpoint() {
    static QString endpoint = QStringLiteral(TAVRIN_UPDATE_ENDPOINT);
    return endpoint;
}

}  // namespace

QString MakerService::defaultEndpoint() {
    return builtInEndpoint();
}

void MakerService::useDefaultEndpoint(const QString& endpoint) {
    builtInEndpoint() = endpoint;
}

QString MakerService::supportWhatsApp() {
    // Trimmed first, so a stored number made only of spaces also falls back to the build's.
    const QString stored = GlobalStore::get(QStringLiteral("soporte_whatsapp")).trimmed();
    return stored.isEmpty() ? QStringLiteral(TAVRIN_SUPPORT_WHATSAPP) : stored;
}

QString MakerService::platformName() {
#ifdef Q_OS_WIN
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

MakerService::Reply MakerService::get(const QString& url, const Limits& limits) {
    std::optional<Target> target = targetOf(QUrl(url), limits);
    if (!target)
        return badAddress();
    return replyOf(target->client->Get(target->path, {{"accept", kJsonType}}));
}

// The body is sent as given and declared as UTF-8 JSON, so the caller must pass it already encoded
// that way.
MakerService::Reply MakerService::postJson(const QString& url, const std::string& body,
                                           const Limits& limits) {
    std::optional<Target> target = targetOf(QUrl(url), limits);
    if (!target)
        return badAddress();
    return replyOf(target->client->Post(target->path, {{"accept", kJsonType}}, body,
                                        "application/json; charset=utf-8"));
}
