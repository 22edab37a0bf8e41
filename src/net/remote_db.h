#pragma once

#include "db/app_exec.h"
#include "net/lan_codec.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace httplib {
class Client;
}

// The database of a company that lives on another PC: every call becomes one
// JSON request to the principal's LAN server and its reply the result that the
// local executor would have returned. Failures raise RemoteDbUnavailable with
// the sentence for the user; with `watched` (only the current company's
// database) they also set LanConnection's problem, and successes clear it.
class RemoteDb : public AppDb {
public:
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

    // Sends one request object and returns the reply's `result`.
    LanCodec::Json send(const LanCodec::Json& request);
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
    httplib::Client& client();
    [[noreturn]] void fail(const QString& sentence, const QString& reported);
    void report(const std::optional<QString>& problem);
    qint64 sendForNumber(const LanCodec::Json& request);
    Rows sendForRows(const LanCodec::Json& request);
    void rollbackQuietly(const QString& txn);

    const QString host_;
    const int port_;
    const QString token_;
    const bool watched_;
    const bool remote_;

    std::once_flag clientMade_;
    std::unique_ptr<httplib::Client> client_;
    std::atomic<bool> closed_{false};

    mutable std::mutex txnMutex_;
    bool inTransaction_ = false;
    QString txn_;
    std::vector<std::function<void()>> afterCommit_;
};
