/*
 * Turns the chosen period into date bounds, reads the sales and figures inside them and puts the
 * rows in the chosen order. A load takes the clock once, so the current and the previous range
 * hang on the same midnight. It gathers its results in locals and replaces the members together at
 * the end. A new sort only reorders the rows already held and reads nothing.
 */
#include "ui/ventas/sales_history.h"

#include "core/clock.h"
#include "data/sales/sale_repository.h"

#include <QTime>

#include <algorithm>

namespace {

constexpr qint64 kDaySeconds = 24 * 60 * 60;

QDateTime midnightOf(const QDateTime& now) {
    return QDateTime(now.date(), QTime(0, 0));
}

QDateTime daysBefore(const QDateTime& moment, int days) {
    return moment.addSecs(-kDaySeconds * days);
}

}  // namespace

HistoryRange SalesHistory::range(const QString& period, const QDateTime& now) {
    const QDateTime midnight = midnightOf(now);
    if (period == kToday)
        return {midnight, std::nullopt};
    // Seven calendar days with today as the last: on 15 June the range opens at midnight of 9
    // June.
    if (period == kWeek)
        return {daysBefore(midnight, 6), std::nullopt};
    return {};
}

std::optional<HistoryRange> SalesHistory::previousRange(const QString& period,
                                                        const QDateTime& now) {
    const QDateTime midnight = midnightOf(now);
    if (period == kToday)
        return HistoryRange{daysBefore(midnight, 1), midnight};
    // The seven days before those: on 15 June, from midnight of 2 June to midnight of 9 June,
    // where the current range opens.
    if (period == kWeek)
        return HistoryRange{daysBefore(midnight, 13), daysBefore(midnight, 6)};
    return std::nullopt;
}

QList<DetailedSale> SalesHistory::sorted(QList<DetailedSale> rows, const QString& sort) {
    if (sort == kOldest) {
        std::stable_sort(rows.begin(), rows.end(), [](const DetailedSale& a, const DetailedSale& b) {
            return a.sale.date < b.sale.date;
        });
    } else if (sort == kHighest) {
        std::stable_sort(rows.begin(), rows.end(), [](const DetailedSale& a, const DetailedSale& b) {
            return a.sale.total > b.sale.total;
        });
    } else {
        // Any key other than oldest and highest lands here; rows with equal dates keep the order
        // they came in.
        std::stable_sort(rows.begin(), rows.end(), [](const DetailedSale& a, const DetailedSale& b) {
            return a.sale.date > b.sale.date;
        });
    }
    return rows;
}

// Going from 100 to 150 gives 50, and from 100 to 80 gives -20. The guard keeps a previous total
// of zero or less out of the division.
double SalesHistory::changePercent(double current, double previous) {
    if (previous > 0)
        return (current - previous) / previous * 100;
    return current > 0 ? 100 : 0;
}

void SalesHistory::load(const QString& search) {
    const QDateTime now = Clock::now();
    const HistoryRange current = range(period_, now);
    const SaleRepository sales;
    QList<DetailedSale> rows = sales.listDetailed(current.from, search, current.to);
    const NetSales period = sales.netSales(current.from, current.to);
    const SalesTally found = sales.tally(current.from, search, current.to);
    double previous = 0;
    if (const std::optional<HistoryRange> before = previousRange(period_, now))
        previous = sales.netSales(before->from, before->to).net();
    rows_ = sorted(std::move(rows), sort_);
    periodSales_ = period;
    previousTotal_ = previous;
    found_ = found;
    loading_ = false;
}

void SalesHistory::setSort(const QString& sort) {
    sort_ = sort.isEmpty() ? kRecent : sort;
    rows_ = sorted(std::move(rows_), sort_);
}

double SalesHistory::averageTicket() const {
    return found_.count > 0 ? found_.total / found_.count : 0;
}
