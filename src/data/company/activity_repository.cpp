#include "data/company/activity_repository.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "core/signed_in_user.h"
#include "data/company/database_task.h"
#include "data/company/local_db.h"
#include "data/like_pattern.h"
#include "db/app_exec.h"
#include "net/engine_failure.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QTime>

namespace {

const QString kTable = QStringLiteral("activity_log");

void insertEntry(AppExec& exec, const QString& description, const QString& kind,
                 const QString& reference, const QString& userName) {
    const Row row = {
        {QStringLiteral("date"), DateTimeText::isoLocalNow()},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("description"), description},
        {QStringLiteral("reference"), reference},
        {QStringLiteral("user_name"), userName.isNull() ? QStringLiteral("") : userName},
    };
    exec.insert(kTable, row);
}

bool rollsBackOnFailure(int engineCode) {
    switch (engineCode & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_BUSY:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString ActivityRepository::userNameOr(const std::optional<QString>& given) {
    if (given)
        return given->isNull() ? QStringLiteral("") : *given;
    const QString& signedIn = kSignedInUserName().value();
    return signedIn.isNull() ? QStringLiteral("") : signedIn;
}

void ActivityRepository::log(const QString& description, const QString& kind,
                             const QString& reference, const std::optional<QString>& userName) {
    try {
        log(LocalDb::instance().database(), description, kind, reference, userNameOr(userName));
    } catch (...) {
        // Logging never interrupts the action that was already saved.
    }
}

void ActivityRepository::log(AppExec& exec, const QString& description, const QString& kind,
                             const QString& reference, const QString& userName) {
    try {
        insertEntry(exec, description, kind, reference, userName);
    } catch (...) {
        // Logging never interrupts the action that was already saved.
    }
}

void ActivityRepository::logOnceSaved(AppExec& exec, const QString& description,
                                      const QString& kind, const QString& reference,
                                      const QString& userName) {
    // Written with the action's own statements: it is kept exactly when they
    // are, and it needs no other connection than the one that saved them. A
    // refused entry leaves the rest of the transaction as it was, unless the
    // failure may have taken the transaction with it: then the action fails
    // too, or its later statements would be written one by one, outside it.
    try {
        insertEntry(exec, description, kind, reference, userName);
    } catch (...) {
        // The engine rolls the whole transaction back on a full disk, an I/O error,
        // lack of memory or a lock it gave up on; an unanswered principal may have lost it.
        if (EngineFailure::where(std::current_exception(), rollsBackOnFailure))
            throw;
    }
}

void ActivityRepository::purgeOld(AppExec& exec, const QDateTime& now) {
    try {
        const QString limit = DateTimeText::isoLocal(now.addSecs(-kKeepSeconds));
        exec.remove(kTable, QStringLiteral("date < ?"), {limit});
    } catch (...) {
        // A background chore: the next start-up tries again.
    }
}

void ActivityRepository::purgeOldInBackground(QObject* context) {
    const QDateTime now = Clock::now();
    runDatabaseJob<bool>(
        context,
        [now](AppDb& db, TaskProgress&) {
            purgeOld(db, now);
            return true;
        },
        [](bool) {}, [](const QString&) {});
}

QList<Activity> ActivityRepository::recent(std::optional<QDate> from, const QString& kind,
                                           const QString& search, std::optional<QDate> to,
                                           const QString& userName) const {
    QStringList conditions;
    QVariantList args;
    if (!kind.isEmpty()) {
        conditions << QStringLiteral("kind = ?");
        args << kind;
    }
    if (from) {
        conditions << QStringLiteral("date >= ?");
        args << DateTimeText::isoLocal(QDateTime(*from, QTime(0, 0)));
    }
    if (to) {
        // Up to the next midnight, so the last second's milliseconds stay in.
        conditions << QStringLiteral("date < ?");
        args << DateTimeText::isoLocal(QDateTime(to->addDays(1), QTime(0, 0)));
    }
    if (!userName.isEmpty()) {
        conditions << QStringLiteral("user_name = ?");
        args << userName;
    }
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        const QString like = QStringLiteral(" LIKE ?") + LikePattern::kEscape;
        conditions << QStringLiteral("(description") + like + QStringLiteral(" OR reference") +
                          like + QStringLiteral(" OR user_name") + like + QLatin1Char(')');
        const QString pattern = LikePattern::contains(text);
        args << pattern << pattern << pattern;
    }
    QueryOptions options;
    options.where = conditions.join(QStringLiteral(" AND "));
    options.whereArgs = args;
    options.orderBy = QStringLiteral("id DESC");
    options.limit = kRecentLimit;
    QList<Activity> entries;
    for (const Row& row : db().query(kTable, options))
        entries << Activity::fromMap(row);
    return entries;
}

QStringList ActivityRepository::users() const {
    QStringList names;
    const Rows rows = db().rawQuery(QStringLiteral(
        "SELECT DISTINCT user_name FROM activity_log WHERE user_name <> '' ORDER BY user_name"));
    for (const Row& row : rows)
        names << row.toText(QStringLiteral("user_name"));
    return names;
}
