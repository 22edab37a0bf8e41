/*
 * Runs database operations on the principal PC by posting JSON requests over HTTP. A call such as
 * query or insert encodes a request with the open transaction's id, replyOf sends it and repeats
 * it while the principal is busy, and resultOf takes out the result or throws. Failures fall into
 * two kinds: RemoteDbUnavailable, and RemoteOutcomeUnknown when the request may have run without a
 * usable reply. A watched connection also reports how it fares to LanConnection. Transaction state
 * is guarded by txnMutex_, and close can be called while other threads wait for replies.
 */
#include "net/remote_db.h"

#include "core/user_error.h"
#include "net/joined_remote_exec.h"
#include "net/lan_connection.h"
#include "net/lan_rows_reader.h"
#include "net/remote_batch.h"
#include "net/remote_db_unavailable.h"
#include "net/remote_outcome_unknown.h"
#include "net/reply_body.h"

#include <httplib.h>

#include <algorithm>
#include <thread>
#include <utility>

namespace {

using Json = LanCodec::Json;

QString lostContact() {
    return LanConnection::lostContactSentence();
}

QString unexpected(const QString& what) {
    return QStringLiteral("Falló la conexión con la PC principal: ") + what;
}

// The waits before a request refused as busy goes again.
constexpr std::chrono::milliseconds kBusyPauses[] = {
    std::chrono::milliseconds(50), std::chrono::milliseconds(150), std::chrono::milliseconds(400)};

// With these errors no connection was made, so the request cannot have run; failExchange relies on
// that to choose the exception.
bool isNetworkFailure(httplib::Error error) {
    return error == httplib::Error::Connection || error == httplib::Error::ConnectionTimeout ||
           error == httplib::Error::BindIPAddress;
}

QString describe(httplib::Error error) {
    switch (error) {
        case httplib::Error::Read:
            return QStringLiteral("no respondió a tiempo o cortó la conexión.");
        case httplib::Error::Write:
            return QStringLiteral("no se pudo enviar la solicitud.");
        case httplib::Error::Canceled:
            return QStringLiteral("la solicitud se canceló.");
        default:
            return QString::fromStdString(httplib::to_string(error)) + QLatin1Char('.');
    }
}

// The answer of a principal that does not know the op: one of an older version.
bool answersUnknownOp(const Json& body, const QString& op) {
    // The sentence is compared whole, so its wording is part of the protocol: with any other text
    // sendIfOffered would throw instead of returning none.
    const auto error = body.find("error");
    return error != body.end() && error->is_string() &&
           QString::fromStdString(error->get<std::string>()) ==
               QStringLiteral("Operación desconocida: ") + op;
}

// Replies that are well-formed JSON but not of the expected shape.
template <typename Read>
auto readReply(Read&& read) {
    try {
        // A UserError raised while decoding would look like a mistake of the user's, when it is
        // the principal's reply that is at fault.
        return read();
    } catch (const UserError&) {
        throw RemoteDbUnavailable(
            unexpected(QStringLiteral("la respuesta no tiene la forma esperada.")));
    }
}

}  // namespace

RemoteDb::RemoteDb(const QString& host, int port, const QString& token, bool watched)
    : host_(host.trimmed()),
      port_(port),
      token_(token),
      watched_(watched),
      remote_(!isLocalNetworkAddress(host_)) {
    if (watched_)
        watchNumber_ = LanConnection::watch(this, [this] { hello(); });
}

RemoteDb::~RemoteDb() {
    close();
}

bool RemoteDb::isLocalNetworkAddress(const QString& host) {
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    bool okA = false;
    bool okB = false;
    const int a = parts.at(0).toInt(&okA);
    const int b = parts.at(1).toInt(&okB);
    if (!okA || !okB)
        return false;
    return (a == 192 && b == 168) || a == 10 || (a == 172 && b >= 16 && b <= 31) || a == 127;
}

std::chrono::seconds RemoteDb::connectTimeLimit() const {
    return std::chrono::seconds(remote_ ? 12 : 5);
}

std::chrono::seconds RemoteDb::replyTimeLimit() const {
    return std::chrono::seconds(remote_ ? 35 : 20);
}

httplib::Client& RemoteDb::client() {
    // The first use may come from several threads at once; call_once lets one of them build the
    // client while the others wait for it.
    std::call_once(clientMade_, [this] {
        client_ = std::make_unique<httplib::Client>(host_.toStdString(), port_);
        client_->set_connection_timeout(connectTimeLimit());
        client_->set_read_timeout(replyTimeLimit());
        client_->set_keep_alive(true);
        // A request goes in two writes, head and body: on a kept connection
        // the second would wait for an acknowledgement that the principal
        // delays.
        client_->set_tcp_nodelay(true);
        // Packed replies are unpacked by ReplyBody, within its bound.
        client_->set_decompress(false);
    });
    return *client_;
}

void RemoteDb::close() {
    // The exchange lets only the first call through, so an explicit close followed by the
    // destructor's does the work once.
    if (closed_.exchange(true))
        return;
    heartbeat_.reset();
    LanConnection::release(this);
    client().stop();
    // Exchanges with limits of their own run on other clients than client(); stopping these too
    // ends their waits instead of letting them run to the reply limit.
    std::lock_guard lock(ownClientsMutex_);
    for (httplib::Client* own : ownClients_)
        own->stop();
}

// The sibling has its own connection and is not watched, so its failures do not change the state
// that LanConnection holds.
std::unique_ptr<AppDb> RemoteDb::openSibling() const {
    return std::make_unique<RemoteDb>(host_, port_, token_, false);
}

void RemoteDb::report(const std::optional<QString>& problem) {
    // Once closed, the failures that stopping the clients brings about must not be shown as lost
    // contact.
    if (!watched_ || closed_)
        return;
    if (problem)
        LanConnection::failed(*problem);
    else
        LanConnection::ok();
}

// `sentence` goes to the caller and `reported` to LanConnection. They differ when the caller gets
// detailed advice while the state only says that contact was lost.
void RemoteDb::fail(const QString& sentence, const QString& reported) {
    report(reported);
    throw RemoteDbUnavailable(sentence);
}

// For a request that may have run: the caller cannot take it that nothing was written, so this
// exception is a different one from fail's.
void RemoteDb::lose(const QString& sentence) {
    report(lostContact());
    throw RemoteOutcomeUnknown(sentence);
}

Json RemoteDb::send(const Json& request) {
    return post(request);
}

std::optional<Json> RemoteDb::sendIfOffered(const Json& request,
                                            std::optional<RequestTimeLimits> limits) {
    const QString op = LanCodec::requiredText(request, "op");
    {
        std::lock_guard lock(unknownOpsMutex_);
        // An op that was once answered as unknown is not sent again by this object, which saves a
        // round trip on each later call.
        if (unknownOps_.contains(op))
            return std::nullopt;
    }
    const Json body = replyBody(request, limits);
    if (answersUnknownOp(body, op)) {
        // A principal that rejects the op has still answered, so contact counts as good. This
        // comes before resultOf, which would throw on the same body.
        report(std::nullopt);
        // The lock is not held during the exchange, so two threads may both learn this and append
        // the same op; a double entry does not change the lookup.
        std::lock_guard lock(unknownOpsMutex_);
        unknownOps_.append(op);
        return std::nullopt;
    }
    return resultOf(body);
}

Json RemoteDb::post(const Json& request) {
    return resultOf(replyBody(request));
}

Json RemoteDb::replyBody(const Json& request, const std::optional<RequestTimeLimits>& limits) {
    return parsed(*replyOf(request, limits));
}

Json RemoteDb::parsed(const ReplyBody& body) {
    // With exceptions turned off, text that is not JSON gives a discarded value, which is no
    // object and so ends in the same failure. A reply did arrive, so the outcome is unknown rather
    // than unavailable.
    Json parsed = Json::parse(body.text(), nullptr, false);
    if (!parsed.is_object())
        lose(unexpected(QStringLiteral("la respuesta no es JSON válido.")));
    return parsed;
}

std::unique_ptr<ReplyBody> RemoteDb::replyOf(const Json& request,
                                             const std::optional<RequestTimeLimits>& limits) {
    // Nothing has been sent yet, so this is a plain failure and not an unknown outcome.
    if (closed_)
        fail(unexpected(QStringLiteral("la conexión ya se cerró.")), lostContact());
    auto body = std::make_unique<ReplyBody>(kMaxReplyBytes);
    httplib::Result reply = exchange(request, *body, limits);
    bool whole = reply && body->finish();
    // Refused before any of it was read: nothing ran, it may go again.
    for (const auto pause : kBusyPauses) {
        // At most four sends, with pauses of 50, 150 and 400 ms, 600 ms in all. An incomplete
        // reply leaves the loop at once, since that request may have run and must not go again.
        if (!whole || reply->status != 503 || closed_)
            break;
        std::this_thread::sleep_for(pause);
        // Each try needs a new body, or the text of the refused reply would be mixed with that of
        // the next.
        body = std::make_unique<ReplyBody>(kMaxReplyBytes);
        reply = exchange(request, *body, limits);
        whole = reply && body->finish();
    }
    if (!whole) {
        // Done before the throw, so that a transaction whose request failed does not stay open on
        // the principal.
        giveUpTransactionOf(request);
        failExchange(reply.error(), body->fault());
    }
    // A request still refused as busy, or rejected with a 4xx status, ends its transaction. Apart
    // from 401 the body is still returned, and resultOf turns its error into the exception.
    if (reply->status == 503 || (reply->status >= 400 && reply->status < 500))
        giveUpTransactionOf(request);
    if (reply->status == 401) {
        const QString refused = LanConnection::refusedSentence();
        fail(refused, refused);
    }
    return body;
}

httplib::Result RemoteDb::exchange(const Json& request, ReplyBody& body,
                                   const std::optional<RequestTimeLimits>& limits) {
    httplib::Request message;
    message.method = "POST";
    message.path = "/db";
    message.headers = {{"x-tavrin-token", token_.toStdString()},
                       {"Accept-Encoding", "gzip"},
                       {"Content-Type", "application/json; charset=utf-8"}};
    if (const auto txn = request.find("txn"); txn != request.end() && txn->is_string())
        message.headers.emplace(LanCodec::kTransactionHeader, txn->get<std::string>());
    message.body = request.dump();
    // Runs once the headers are in and before any of the body, so ReplyBody knows the encoding
    // when the first bytes reach it. Returning false here or in the receiver makes httplib abandon
    // the exchange.
    message.response_handler = [&body](const httplib::Response& reply) {
        return body.begin(reply.get_header_value("Content-Encoding"));
    };
    message.content_receiver = [&body](const char* data, size_t size, uint64_t, uint64_t) {
        return body.append(data, size);
    };
    if (limits)
        return exchangeWithin(message, *limits);
    // A connection left idle for long may have been closed at the other end. Dropping it first
    // makes the send connect anew, instead of failing halfway with an unknown outcome.
    if (std::chrono::steady_clock::now() - lastReply_ > kReuseWithin)
        client().stop();
    httplib::Result reply = client().send(message);
    if (reply)
        lastReply_ = std::chrono::steady_clock::now();
    else
        // What is left of a failed exchange must not be read as the next reply.
        client().stop();
    return reply;
}

std::unique_ptr<httplib::Client> RemoteDb::limitedClient(const RequestTimeLimits& limits,
                                                         bool kept) const {
    auto own = std::make_unique<httplib::Client>(host_.toStdString(), port_);
    // The limits given can shorten the usual ones but not extend them: on the local network a
    // connect limit of 2 s is kept, while one of 30 s becomes 5 s.
    own->set_connection_timeout(
        std::min<std::chrono::milliseconds>(connectTimeLimit(), limits.connect));
    own->set_read_timeout(std::min<std::chrono::milliseconds>(replyTimeLimit(), limits.reply));
    own->set_keep_alive(kept);
    own->set_tcp_nodelay(true);
    own->set_decompress(false);
    return own;
}

httplib::Result RemoteDb::sendOn(httplib::Client& client, httplib::Request& message) {
    {
        std::lock_guard lock(ownClientsMutex_);
        // Entered in the list before closed_ is read. A close that comes earlier is seen in
        // closed_, and one that comes later finds the client in the list.
        ownClients_.push_back(&client);
    }
    httplib::Result reply =
        closed_ ? httplib::Result(nullptr, httplib::Error::Canceled) : client.send(message);
    // The client must leave the list before the caller can destroy it, or close would use a
    // dangling pointer.
    std::lock_guard lock(ownClientsMutex_);
    std::erase(ownClients_, &client);
    return reply;
}

httplib::Result RemoteDb::exchangeWithin(httplib::Request& message,
                                         const RequestTimeLimits& limits) {
    // The kept client serves one exchange at a time. A second thread does not wait for it, as that
    // would eat into its own time limit, but takes a client for this one request, which lives
    // until sendOn has returned.
    std::unique_lock use(limitedUse_, std::try_to_lock);
    if (!use.owns_lock())
        return sendOn(*limitedClient(limits, false), message);
    const auto now = std::chrono::steady_clock::now();
    // The time limits are fixed when the client is built, so other limits need a new one, as does
    // a connection that has been idle too long.
    if (!limited_ || limitedLimits_.connect != limits.connect ||
        limitedLimits_.reply != limits.reply || now - limitedReply_ > kReuseWithin) {
        limited_ = limitedClient(limits, true);
        limitedLimits_ = limits;
    }
    httplib::Result reply = sendOn(*limited_, message);
    if (reply)
        limitedReply_ = std::chrono::steady_clock::now();
    else
        // What is left of a failed exchange must not be read as the next reply.
        limited_.reset();
    return reply;
}

// The order of the checks matters. Closing makes a running send fail with some network error, so
// closed_ comes first. A body that stops the transfer shows up in httplib as a cancelled request,
// so its own fault is read before the error.
void RemoteDb::failExchange(httplib::Error error, ReplyBody::Fault fault) {
    // Only a connection that was never made leaves the request unsent.
    if (closed_)
        lose(unexpected(QStringLiteral("la conexión ya se cerró.")));
    if (fault == ReplyBody::Fault::tooLarge)
        lose(unexpected(QStringLiteral("la respuesta pasa de 256 MB y no se cargó.")));
    if (fault == ReplyBody::Fault::damaged)
        lose(unexpected(QStringLiteral("la respuesta llegó dañada.")));
    if (!isNetworkFailure(error))
        lose(unexpected(describe(error)));
    const QString sentence =
        remote_ ? QStringLiteral(
                      "No se puede hablar con la PC principal (%1). Revisá que la "
                      "VPN esté conectada en las dos computadoras y que allá "
                      "Tavrin esté abierto.")
                : QStringLiteral(
                      "No se puede hablar con la PC principal (%1). Revisá que esté "
                      "encendida, con Tavrin abierto y conectada a la misma red.");
    fail(sentence.arg(host_), lostContact());
}

// The "ok" field decides, not the HTTP status. A success without "result" gives null, which
// sendForNumber reads as 0.
Json RemoteDb::resultOf(const Json& body) {
    const auto ok = body.find("ok");
    if (ok != body.end() && ok->is_boolean() && ok->get<bool>()) {
        report(std::nullopt);
        const auto result = body.find("result");
        return result == body.end() ? Json() : *result;
    }
    const auto error = body.find("error");
    const QString sentence =
        error != body.end() && error->is_string() && !error->get_ref<const std::string&>().empty()
            ? QString::fromStdString(error->get<std::string>())
            : QStringLiteral("La PC principal devolvió un error.");
    const auto code = body.find("code");
    report(sentence);
    // Code 0 stands for a refusal that did not come from the database; OfferedOp tells the two
    // apart by it.
    throw RemoteDbUnavailable(
        sentence, code != body.end() && code->is_number_integer() ? code->get<int>() : 0);
}

QString RemoteDb::openTransaction() const {
    std::lock_guard lock(txnMutex_);
    return txn_;
}

QVariantList RemoteDb::sendForList(const Json& request) {
    const Json result = send(request);
    return readReply([&] { return LanCodec::decodeList(result); });
}

Rows RemoteDb::sendForRows(Json request) {
    LanCodec::askForRowArrays(request);
    const std::unique_ptr<ReplyBody> body = replyOf(request);
    // Reads the rows straight from the text, without building a JSON tree. When the reader returns
    // none, the same text goes through the general parse, which also deals with error replies.
    if (std::optional<Rows> rows = LanRowsReader::read(body->text())) {
        // This path does not pass through resultOf, so it has to report the good contact itself.
        report(std::nullopt);
        return *std::move(rows);
    }
    const Json result = resultOf(parsed(*body));
    return readReply([&] { return LanCodec::decodeRows(result); });
}

qint64 RemoteDb::sendForNumber(const Json& request) {
    const Json result = send(request);
    // Null counts as 0. A number with a fraction is cut towards zero, so 3.7 becomes 3.
    if (result.is_null())
        return 0;
    if (!result.is_number())
        throw RemoteDbUnavailable(unexpected(QStringLiteral("la respuesta no trae un número.")));
    return result.is_number_float() ? static_cast<qint64>(result.get<double>())
                                    : result.get<std::int64_t>();
}

Rows RemoteDb::query(const QString& table, const QueryOptions& options) {
    return sendForRows(LanCodec::query(openTransaction(), table, options));
}

Rows RemoteDb::rawQuery(const QString& sql, const QVariantList& args) {
    return sendForRows(
        LanCodec::statement(QStringLiteral("rawQuery"), openTransaction(), sql, args));
}

qint64 RemoteDb::insert(const QString& table, const Row& values, const QString& nullColumnHack,
                        std::optional<ConflictRule> conflict) {
    return sendForNumber(
        LanCodec::insert(openTransaction(), table, values, nullColumnHack, conflict));
}

qint64 RemoteDb::update(const QString& table, const Row& values, const QString& where,
                        const QVariantList& whereArgs, std::optional<ConflictRule> conflict) {
    return sendForNumber(
        LanCodec::update(openTransaction(), table, values, where, whereArgs, conflict));
}

qint64 RemoteDb::remove(const QString& table, const QString& where, const QVariantList& whereArgs) {
    return sendForNumber(LanCodec::remove(openTransaction(), table, where, whereArgs));
}

void RemoteDb::execute(const QString& sql, const QVariantList& args) {
    send(LanCodec::statement(QStringLiteral("execute"), openTransaction(), sql, args));
}

qint64 RemoteDb::rawInsert(const QString& sql, const QVariantList& args) {
    return sendForNumber(
        LanCodec::statement(QStringLiteral("rawInsert"), openTransaction(), sql, args));
}

qint64 RemoteDb::rawUpdate(const QString& sql, const QVariantList& args) {
    return sendForNumber(
        LanCodec::statement(QStringLiteral("rawUpdate"), openTransaction(), sql, args));
}

qint64 RemoteDb::rawDelete(const QString& sql, const QVariantList& args) {
    return sendForNumber(
        LanCodec::statement(QStringLiteral("rawDelete"), openTransaction(), sql, args));
}

std::unique_ptr<AppBatch> RemoteDb::batch() {
    return std::make_unique<RemoteBatch>(*this);
}

void RemoteDb::startHeartbeat(std::optional<LanHeartbeat::Timing> timing) {
    // Only a watched connection has a watch number to hand over, and a second call leaves the
    // running heartbeat as it is.
    if (!watched_ || closed_ || heartbeat_)
        return;
    heartbeat_ = std::make_unique<LanHeartbeat>(
        host_, port_, token_, watchNumber_,
        timing.value_or(remote_ ? LanHeartbeat::kOverVpn : LanHeartbeat::kOnLan));
}

// An answer without a company name gives an empty string, while lost contact is thrown by send. A
// caller can therefore tell an unnamed principal from an absent one.
QString RemoteDb::hello() {
    const Json result = send(LanCodec::request(QStringLiteral("hello")));
    if (!result.is_object())
        return QStringLiteral("");
    const auto company = result.find("company");
    if (company == result.end() || !company->is_string())
        return QStringLiteral("");
    return QString::fromStdString(company->get<std::string>());
}

void RemoteDb::giveUpTransactionOf(const Json& request) {
    const auto txn = request.find("txn");
    // A failed rollback is left out, since answering it with another rollback would lead back
    // here. A failed commit does carry the id and is rolled back.
    if (txn == request.end() || !txn->is_string() ||
        LanCodec::requiredText(request, "op") == QLatin1String("txnRollback"))
        return;
    rollbackQuietly(QString::fromStdString(txn->get<std::string>()));
}

void RemoteDb::rollbackQuietly(const QString& txn) {
    {
        std::lock_guard lock(txnMutex_);
        // When a request inside a transaction fails, replyOf gets here first and runTransaction
        // again as the exception passes; only the first sends. The id is noted before sending, so
        // a rollback that fails is not tried again.
        if (rolledBack_ == txn)
            return;
        rolledBack_ = txn;
    }
    try {
        send(LanCodec::request(QStringLiteral("txnRollback"), txn));
    } catch (const std::exception&) {
        // The first failure is the one the caller needs to see.
    }
}

// Begins on the principal, runs `action`, commits, and then does the work that afterCommit
// collected. Only one transaction may be open on this object: a second call, from within the
// action or from another thread, gets a UserError.
void RemoteDb::runTransaction(const std::function<void(AppExec&)>& action) {
    {
        std::lock_guard lock(txnMutex_);
        if (inTransaction_)
            throw UserError(QStringLiteral("Ya hay una operación en curso en esta caja."));
        inTransaction_ = true;
    }
    std::vector<std::function<void()>> committed;
    // Used on every way out. It moves the collected work into `committed`, which simply goes away
    // when the transaction fails, so that work never runs.
    const auto endTransaction = [this, &committed] {
        std::lock_guard lock(txnMutex_);
        inTransaction_ = false;
        txn_.clear();
        committed = std::exchange(afterCommit_, {});
    };
    QString txn;
    try {
        const Json id = send(LanCodec::request(QStringLiteral("txnBegin")));
        if (!id.is_string() || id.get_ref<const std::string&>().empty())
            throw RemoteDbUnavailable(
                unexpected(QStringLiteral("la respuesta no trae el número de la operación.")));
        txn = QString::fromStdString(id.get<std::string>());
    } catch (...) {
        endTransaction();
        throw;
    }
    {
        std::lock_guard lock(txnMutex_);
        txn_ = txn;
    }
    try {
        JoinedRemoteExec joined(*this);
        action(joined);
    } catch (...) {
        // Ends the local state first, so that requests made from now on no longer carry the id
        // being rolled back.
        endTransaction();
        rollbackQuietly(txn);
        throw;
    }
    // The id is cleared before the commit goes out, so no later request joins a transaction that
    // is ending; the commit uses the local copy.
    endTransaction();
    try {
        send(LanCodec::request(QStringLiteral("txnCommit"), txn));
    } catch (...) {
        rollbackQuietly(txn);
        throw;
    }
    // Reached only after the principal confirmed the commit. No lock is held and the state is
    // clear, so the work may start a transaction of its own. If one piece throws, the rest is
    // skipped but the data stays committed.
    for (const auto& work : committed)
        work();
}

void RemoteDb::afterCommit(std::function<void()> work) {
    {
        std::lock_guard lock(txnMutex_);
        if (inTransaction_) {
            afterCommit_.push_back(std::move(work));
            return;
        }
    }
    // Without an open transaction there is nothing to wait for. It runs with the lock released, so
    // it may call back into this object.
    work();
}
