#pragma once

#include "data/models/activity.h"
#include "data/repository.h"

#include <QDate>
#include <QList>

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
    // Deletes entries older than 365 days; every error is swallowed.
    static void purgeOld();

    // At most 400 entries, newest first.
    QList<Activity> recent(std::optional<QDate> from, const QString& kind, const QString& search,
                           std::optional<QDate> to) const;
    QStringList users() const;
};
