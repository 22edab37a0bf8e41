#include "data/company/activity_repository.h"

#include "core/date_time_text.h"
#include "core/signed_in_user.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"

#include <QDateTime>
#include <QTime>

namespace {
const QString kTable = QStringLiteral("activity_log");

// The given name, else the signed-in user's.
QString userNameFor(const std::optional<QString>& given) {
    return given ? *given : kSignedInUserName().value();
}

// A text that is written as '' when null: the columns refuse NULL.
QString orEmpty(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

}  // namespace

void ActivityRepository::log(const QString& description, const QString& kind,
                             const QString& reference, const std::optional<QString>& userName) {
    try {
        write(LocalDb::instance().database(), description, kind, reference, userNameFor(userName));
    } catch (...) {
        // Logging never interrupts the action that was already saved.
    }
}

void ActivityRepository::write(AppExec& exec, const QString& description, const QString& kind,
                               const QString& reference, const QString& userName) {
    exec.insert(kTable, {
                            {QStringLiteral("date"), DateTimeText::isoLocalNow()},
                            {QStringLiteral("kind"), kind},
                            {QStringLiteral("description"), orEmpty(description)},
                            {QStringLiteral("reference"), orEmpty(reference)},
                            {QStringLiteral("user_name"), orEmpty(userName)},
                        });
}

void ActivityRepository::logOnceSaved(AppExec& exec, const QString& description,
                                      const QString& kind, const QString& reference,
                                      const QString& userName) {
    exec.afterCommit([=] { log(description, kind, reference, userName); });
}

void ActivityRepository::purgeOld() {
    try {
        const QString limit =
            DateTimeText::isoLocal(QDateTime::currentDateTime().addSecs(-kKeepSeconds));
        LocalDb::instance().database().remove(kTable, QStringLiteral("date < ?"), {limit});
    } catch (...) {
        // A background chore: the next start-up tries again.
    }
}

QList<Activity> ActivityRepository::recent(std::optional<QDate> from, const QString& kind,
                                           const QString& search, std::optional<QDate> to) const {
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
        conditions << QStringLiteral("date <= ?");
        args << DateTimeText::isoLocal(QDateTime(*to, QTime(23, 59, 59)));
    }
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        conditions << QStringLiteral("(description LIKE ? OR reference LIKE ? OR user_name LIKE ?)");
        const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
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
