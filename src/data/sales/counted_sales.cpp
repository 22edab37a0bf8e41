#include "data/sales/counted_sales.h"

#include "core/money.h"
#include "data/date_bounds.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"

#include <QTime>

namespace {

using F = RowFields;

// " WHERE <condition> AND <bounds on date>"; the values go to `args`.
QString within(const QString& condition, const std::optional<QDateTime>& from,
               const std::optional<QDateTime>& to, QVariantList& args) {
    QStringList conditions;
    if (!condition.isEmpty())
        conditions << condition;
    addDateBounds(QStringLiteral("date"), from, to, conditions, args);
    return conditions.isEmpty()
               ? QString()
               : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// The sold money, the number of sales and the returned money of the rows the
// bounds find, grouped by `key` (an expression on `date`).
Rows netRows(AppExec& exec, const std::optional<QDateTime>& from,
             const std::optional<QDateTime>& to, const QString& key) {
    QVariantList args;
    const QString sold = QStringLiteral("SELECT ") + key +
                         QStringLiteral(
                             " AS k, total - tip AS sold, 1 AS n, 0 AS returned "
                             "FROM sales") +
                         within(CountedSales::sale(), from, to, args);
    const QString returned = QStringLiteral("SELECT ") + key +
                             QStringLiteral(" AS k, 0, 0, total FROM returns") +
                             within({}, from, to, args);
    return exec.rawQuery(QStringLiteral("SELECT k, COALESCE(SUM(sold), 0) AS sold, "
                                        "COALESCE(SUM(n), 0) AS n, "
                                        "COALESCE(SUM(returned), 0) AS returned FROM (") +
                             sold + QStringLiteral(" UNION ALL ") + returned +
                             QStringLiteral(") GROUP BY k"),
                         args);
}

NetSales netSalesOf(const Row& row) {
    return {Money::roundCents(F::number(row, QStringLiteral("sold"))),
            static_cast<int>(F::integer(row, QStringLiteral("n"))),
            Money::roundCents(F::number(row, QStringLiteral("returned")))};
}

}  // namespace

QString CountedSales::sale(const QString& alias) {
    return (alias.isEmpty() ? QString() : alias + u'.') + QStringLiteral("voided_at = ''");
}

QString CountedSales::payment() {
    // The sale is looked up by its id for each payment row, so a sum over a
    // few hours of payments never walks the whole table of sales.
    return QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM sales voided WHERE voided.id = "
        "sale_payments.sale_id AND voided.voided_at <> '')");
}

NetSales CountedSales::netOf(AppExec& exec, const std::optional<QDateTime>& from,
                             const std::optional<QDateTime>& to) {
    // One row without grouping: each table is summed through its date index
    // and no row of either is kept aside to be grouped.
    QVariantList args;
    const QString returned =
        QStringLiteral("(SELECT COALESCE(SUM(total), 0) FROM returns") +
        within({}, from, to, args) + u')';
    const QString sold = within(CountedSales::sale(), from, to, args);
    const Rows rows = exec.rawQuery(QStringLiteral("SELECT COALESCE(SUM(total - tip), 0) AS sold, "
                                                   "COUNT(*) AS n, ") +
                                        returned + QStringLiteral(" AS returned FROM sales") +
                                        sold,
                                    args);
    return rows.isEmpty() ? NetSales{} : netSalesOf(rows.first());
}

QMap<QDate, NetSales> CountedSales::netByDay(AppExec& exec, const QDate& first, const QDate& last) {
    QMap<QDate, NetSales> days;
    for (QDate day = first; day <= last; day = day.addDays(1))
        days.insert(day, NetSales{});
    const Rows rows =
        netRows(exec, QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(23, 59, 59, 999)),
                QStringLiteral("substr(date, 1, 10)"));
    for (const Row& row : rows) {
        const QDate day = QDate::fromString(F::text(row, QStringLiteral("k")), Qt::ISODate);
        if (days.contains(day))
            days[day] = netSalesOf(row);
    }
    return days;
}
