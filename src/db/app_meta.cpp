/*
 * Stores settings as key and text value pairs in app_meta, through whichever executor the caller
 * passes, so a call made with a transaction's executor belongs to that transaction.
 */
#include "db/app_meta.h"

#include "db/app_exec.h"

QString AppMeta::get(AppExec& exec, const QString& key) {
    QueryOptions options;
    options.where = QStringLiteral("key = ?");
    options.whereArgs = {key};
    options.limit = 1;
    const Rows rows = exec.query(QStringLiteral("app_meta"), options);
    return rows.isEmpty() ? QString() : rows.first().toText(QStringLiteral("value"));
}

// A missing key reads as empty text, which fails to parse and gives the fallback, as "abc" does; "
// 42 " gives 42.
int AppMeta::getInt(AppExec& exec, const QString& key, int fallback) {
    bool ok = false;
    const int value = get(exec, key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

void AppMeta::set(AppExec& exec, const QString& key, const QString& value) {
    exec.insert(QStringLiteral("app_meta"),
                {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}}, {},
                ConflictRule::replace);
}
