#pragma once

#include "core/clock.h"
#include "data/models/activity.h"
#include "data/repository.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>

#include <optional>

// The activity log: every business action writes one entry after it is saved.
class ActivityRepository : public Repository {
public:
    using Repository::Repository;
    static constexpr int kRecentLimit = 400;
    static constexpr qint64 kKeepSeconds = 365LL * 24 * 60 * 60;

    // Never raises: a failure to log must not touch the action that was saved.
    // Without `userName` the signed-in user's name is written.
    static void log(const QString& description, const QString& kind,
                    const QString& reference = {},
                    const std::optional<QString>& userName = std::nullopt);
    // The same on a given executor (a job's, the LAN server's), never raising.
    static void log(AppExec& exec, const QString& description, const QString& kind,
                    const QString& reference, const QString& userName);
    // The entry of what `exec` is writing: kept if and only if that is
    // committed.
    static void logOnceSaved(AppExec& exec, const QString& description, const QString& kind,
                             const QString& reference, const QString& userName);
    // The given name, else the signed-in user's (read on the UI thread), else
    // empty; never null.
    static QString userNameOr(const std::optional<QString>& given);
    // Deletes the entries older than 365 days before `now` on `exec` (a
    // start-up job's executor); every error is swallowed.
    static void purgeOld(AppExec& exec, const QDateTime& now = Clock::now());
    // The same as a job on a worker, not awaited: a principal PC that does not
    // answer holds up no window. Nothing comes back.
    static void purgeOldInBackground(QObject* context);

    // At most 400 entries, newest first: from the first day's 00:00 to the end
    // of the last day, of one kind and one user when given ('' for all), with
    // the search text (trimmed) in the description, reference or user name.
    QList<Activity> recent(std::optional<QDate> from, const QString& kind, const QString& search,
                           std::optional<QDate> to, const QString& userName = {}) const;
    QStringList users() const;
};
