#include "data/sales/document_reference.h"

#include "data/transaction_scope.h"
#include "db/app_meta.h"

QString DocumentReference::next(AppExec& exec, const QString& counterKey, const QString& prefix,
                                const QDate& day) {
    return format(prefix, day, nextNumber(exec, counterKey));
}

qint64 DocumentReference::nextNumber(AppExec& exec, const QString& counterKey) {
    bool whole = false;
    qint64 counter = AppMeta::get(exec, counterKey).trimmed().toLongLong(&whole);
    counter = (whole ? counter : 0) + 1;
    AppMeta::set(exec, counterKey, QString::number(counter));
    return counter;
}

qint64 DocumentReference::nextNumberApart(AppExec& exec, const QString& counterKey) {
    return inTransaction(exec, [&](AppExec& tx) { return nextNumber(tx, counterKey); });
}

QString DocumentReference::format(const QString& prefix, const QDate& day, qint64 counter) {
    return formatUndated(prefix + day.toString(QStringLiteral("yyMMdd")) + u'-', counter, 4);
}

QString DocumentReference::formatUndated(const QString& prefix, qint64 counter, int width) {
    return prefix + QStringLiteral("%1").arg(counter, width, 10, QLatin1Char('0'));
}
