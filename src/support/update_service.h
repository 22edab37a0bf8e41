#pragma once

#include "support/maker_service.h"
#include "support/update_check.h"

#include <QMap>

#include <mutex>
#include <optional>

// Asks the maker's service, once per run after the shell is first drawn,
// whether a newer version was published, and remembers the answer in the
// machine settings (`up_*`). The asking (`ask`) touches no state, so it can
// run on a worker; `record` then keeps the answer on the caller's thread.
class UpdateService {
public:
    static constexpr auto kConnectLimit = std::chrono::seconds(8);
    static constexpr auto kResponseLimit = std::chrono::seconds(12);

    static UpdateService& instance();

    // Reads the seven `up_*` keys.
    void load();
    // Writes all seven keys, `up_auto` as "1" or "0", in one rewrite of the
    // file. Throws a `UserError` when it cannot be written.
    void save();
    // The seven keys with their stored texts.
    QMap<QString, QString> values() const;

    QString endpoint() const;
    void setEndpoint(const QString& endpoint);
    bool autoCheck() const;
    void setAutoCheck(bool on);
    QString lastCheck() const;
    QString lastSeen() const;
    QString lastNotes() const;
    QString lastUrl() const;
    QString dismissed() const;

    // Asks and records; never throws. Waits for the network.
    UpdateCheck check(const QString& installationId);
    // The automatic check, at most once per run: the answer when a notice
    // should be shown. Waits for the network.
    std::optional<UpdateCheck> checkAtStartup(const QString& installationId);

    // The two halves of `checkAtStartup` for a caller that asks on a worker:
    // whether this run's automatic check is still due (marking it as run),
    // and, for its answer, the notice to show.
    bool takeStartupTurn();
    std::optional<UpdateCheck> noticeFor(const UpdateCheck& answer) const;

    // One request to the service at `endpoint`; touches no state.
    static UpdateCheck ask(const QString& endpoint, const QString& installationId);
    static UpdateCheck ask(const QString& endpoint, const QString& installationId,
                           const MakerService::Limits& limits);
    // The wait limits of `ask` without limits of its own (tests shorten them).
    static void setLimits(const MakerService::Limits& limits);
    // Keeps a usable answer as the last one seen; others change nothing.
    void record(const UpdateCheck& answer);

    static QString requestUrl(const QString& endpoint, const QString& installationId);
    static bool isNewer(const QString& candidate);
    bool hayVersionNueva() const;
    static QString upToDateMessage(const QString& latest);
    void dismiss(const QString& version);

    // Forgets that the automatic check ran (tests start a new "run").
    void resetRun();

private:
    UpdateService() = default;

    // `field`, one of the remembered texts, copied under the lock.
    QString copied(const QString& field) const;

    mutable std::mutex mutex_;
    QString endpoint_;
    bool auto_ = true;
    QString lastCheck_;
    QString lastSeen_;
    QString lastNotes_;
    QString lastUrl_;
    QString dismissed_;
    bool ranThisRun_ = false;
};
