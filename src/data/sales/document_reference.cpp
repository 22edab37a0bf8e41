/*
 * Draws numbers from stored counters and turns them into document references. Every path goes
 * through the same read, add one and write back step; the "apart" variants only wrap that step in
 * a transaction before formatting the result. Dated references are built as undated ones whose
 * prefix already holds the day.
 */
#include "data/sales/document_reference.h"

#include "data/models/document_header.h"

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

void DocumentReference::stampApart(AppExec& exec, DocumentHeader& header, const QString& counterKey,
                                   const QString& prefix) {
    // The date is set first because the reference takes its day from it.
    header.date = Clock::now();
    header.reference = format(prefix, header.date.date(), nextNumberApart(exec, counterKey));
}

QString DocumentReference::nextUndatedApart(AppExec& exec, const QString& counterKey,
                                            const QString& prefix, int width) {
    return formatUndated(prefix, nextNumberApart(exec, counterKey), width);
}

QString DocumentReference::format(const QString& prefix, const QDate& day, qint64 counter) {
    return formatUndated(prefix + day.toString(QStringLiteral("yyMMdd")) + u'-', counter, 4);
}

QString DocumentReference::formatUndated(const QString& prefix, qint64 counter, int width) {
    // Only the number passes through arg(), so a percent sign in the prefix stays as it is.
    // Counter 42 at width 5 gives "00042".
    return prefix + QStringLiteral("%1").arg(counter, width, 10, QLatin1Char('0'));
}
