#pragma once

#include "db/app_exec.h"
#include "net/lan_codec.h"
#include "net/lan_heartbeat.h"
#include "net/reply_body.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace httplib {
class Client;
class Result;
struct Request;
enum class Error;
}  // namespace httplib

// The database of a company that lives on another PC: every call becomes one
// JSON request to the principal's LAN server and its reply the result that the
// local executor would have returned. Failures raise RemoteDbUnavailable with
// the sentence for the user, RemoteOutcomeUnknown when the request went out
// and no answer came; with `watched` (only the current company's database)
// they also set LanConnection's problem, and successes clear it.
// Requests go one after another on one kept connection, take gzipped replies
// and ask for rows as arrays (see LanCodec for how an older principal answers).
class RemoteDb : public AppDb {
public:
    // The most a reply may bring, as received and as unpacked.
    static constexpr std::size_t kMaxReplyBytes = 256 * 1024 * 1024;
    // The kept connection is used again only this soon after the last reply:
    // well inside the principal's wait for the next request (5 s), so that a
    // request never meets a connection that the principal is closing.
    static constexpr std::chrono::milliseconds kReuseWithin{3000};

    RemoteDb(const QString& host, int port, const QString& token, bool watched = false);
    ~RemoteDb() override;
    RemoteDb(const RemoteDb&) = delete;
    RemoteDb& operator=(const RemoteDb&) = delete;

    Rows query(const QString& table, const QueryOptions& options = {}) override;
    Rows rawQuery(const QString& sql, const QVariantList& args = {}) override;
    qint64 insert(const QString& table, const Row& values, const QString& nullColumnHack = {},
                  std::optional<ConflictRule> conflict = std::nullopt) override;
    qint64 update(const QString& table, const Row& values, const QString& where = {},
                  const QVariantList& whereArgs = {},
                  std::optional<ConflictRule> conflict = std::nullopt) override;
    qint64 remove(const QString& table, const QString& where = {},
                  const QVariantList& whereArgs = {}) override;
    void execute(const QString& sql, const QVariantList& args = {}) override;
    qint64 rawInsert(const QString& sql, const QVariantList& args = {}) override;
    qint64 rawUpdate(const QString& sql, const QVariantList& args = {}) override;
    qint64 rawDelete(const QString& sql, const QVariantList& args = {}) override;
    std::unique_ptr<AppBatch> batch() override;
    void afterCommit(std::function<void()> work) override;
    // Cuts requests in flight; every later call fails.
    void close() override;
    // Another client of the same principal, never watched: its failures are
    // the job's own and do not cover the window.
    std::unique_ptr<AppDb> openSibling() const override;

    // The principal's company name ("" when it sends none): the pairing test
    // and the retry probe.
    QString hello();
    // For the watched database: checks the principal while nothing else is
    // heard from it, until close (see LanHeartbeat). Without a timing, the
    // one for this principal's network.
    void startHeartbeat(std::optional<LanHeartbeat::Timing> timing = std::nullopt);

    // Limits for one request tighter than the connection's own, for a request
    // whose caller would rather ask again (under a key that makes asking again
    // safe) than wait: the request goes on a connection of its own with those
    // limits, kept for the next such request as the usual one is kept, so
    // every other request keeps the usual limits.
    struct RequestTimeLimits {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds reply;
    };

    // Sends one request object and returns the reply's `result`.
    LanCodec::Json send(const LanCodec::Json& request);
    // The same for an op that a principal of an older version does not know:
    // none when the principal answers so. That answer is remembered for this
    // connection, and later calls return none without asking.
    std::optional<LanCodec::Json> sendIfOffered(
        const LanCodec::Json& request, std::optional<RequestTimeLimits> limits = std::nullopt);
    // The same, for a reply whose result is a list of values (null: empty).
    QVariantList sendForList(const LanCodec::Json& request);
    // The id of the remote transaction in progress, empty outside one.
    QString openTransaction() const;

    // Private or loopback IPv4 address: the principal is on this LAN.
    static bool isLocalNetworkAddress(const QString& host);
    std::chrono::seconds connectTimeLimit() const;
    std::chrono::seconds replyTimeLimit() const;

protected:
    void runTransaction(const std::function<void(AppExec&)>& action) override;

private:
    LanCodec::Json post(const LanCodec::Json& request);
    // The reply's body object; throws for a request that got none.
    LanCodec::Json replyBody(const LanCodec::Json& request,
                             const std::optional<RequestTimeLimits>& limits = std::nullopt);
    // The reply's whole body as received, not yet read; throws for a request that got none.
    std::unique_ptr<ReplyBody> replyOf(const LanCodec::Json& request,
                                       const std::optional<RequestTimeLimits>& limits = std::nullopt);
    // The body read as a JSON object; throws for one that is not.
    LanCodec::Json parsed(const ReplyBody& body);
    // Sends the request and reads its reply's body into `body`.
    httplib::Result exchange(const LanCodec::Json& request, ReplyBody& body,
                             const std::optional<RequestTimeLimits>& limits);
    // The same on a connection of its own with `limits`, cut by `close` too.
    httplib::Result exchangeWithin(httplib::Request& message, const RequestTimeLimits& limits);
    // A client with `limits`; keeps its connection when `kept`.
    std::unique_ptr<httplib::Client> limitedClient(const RequestTimeLimits& limits,
                                                   bool kept) const;
    httplib::Result sendOn(httplib::Client& client, httplib::Request& message);
    [[noreturn]] void failExchange(httplib::Error error, ReplyBody::Fault fault);
    // The `result` of a reply's body, or its error raised.
    LanCodec::Json resultOf(const LanCodec::Json& body);
    httplib::Client& client();
    [[noreturn]] void fail(const QString& sentence, const QString& reported);
    // The same for a request that went out: what it asked may have been done.
    [[noreturn]] void lose(const QString& sentence);
    void report(const std::optional<QString>& problem);
    qint64 sendForNumber(const LanCodec::Json& request);
    Rows sendForRows(LanCodec::Json request);
    // A request of a transaction that failed at the HTTP level or was
    // refused: the transaction is rolled back at once rather than left to
    // hold the principal's write lock until it expires; its later requests
    // and its commit fail.
    void giveUpTransactionOf(const LanCodec::Json& request);
    // Once for each transaction, however often it is asked.
    void rollbackQuietly(const QString& txn);

    const QString host_;
    const int port_;
    const QString token_;
    const bool watched_;
    const bool remote_;
    std::uint64_t watchNumber_ = 0;
    std::unique_ptr<LanHeartbeat> heartbeat_;

    std::once_flag clientMade_;
    std::unique_ptr<httplib::Client> client_;
    std::atomic<bool> closed_{false};
    std::chrono::steady_clock::time_point lastReply_;
    std::mutex ownClientsMutex_;
    std::vector<httplib::Client*> ownClients_;  // the requests with limits of their own in flight
    // The connection kept for requests with limits of their own: one at a
    // time, a request meanwhile gets one made for it.
    std::mutex limitedUse_;
    std::unique_ptr<httplib::Client> limited_;
    RequestTimeLimits limitedLimits_{};
    std::chrono::steady_clock::time_point limitedReply_;

    mutable std::mutex txnMutex_;
    bool inTransaction_ = false;
    QString txn_;
    QString rolledBack_;
    std::vector<std::function<void()>> afterCommit_;

    std::mutex unknownOpsMutex_;
    QStringList unknownOps_;
};
