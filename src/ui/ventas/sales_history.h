#pragma once

#include "data/models/detailed_sale.h"
#include "data/models/net_sales.h"
#include "data/models/sales_tally.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Both bounds inclusive; none = open.
struct HistoryRange {
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
};

// What the sales history shows, without widgets: the period and sort chosen,
// the listed sales and the figures of the KPI cards. Voided sales are listed
// but leave every total, count and average.
class SalesHistory {
public:
    static inline const QString kToday = QStringLiteral("today");
    static inline const QString kWeek = QStringLiteral("7d");
    static inline const QString kAll = QStringLiteral("all");
    static inline const QString kRecent = QStringLiteral("recent");
    static inline const QString kOldest = QStringLiteral("oldest");
    static inline const QString kHighest = QStringLiteral("highest");

    // The period's bounds counted from local midnight of `now`'s day.
    static HistoryRange range(const QString& period, const QDateTime& now);
    // None for "all".
    static std::optional<HistoryRange> previousRange(const QString& period, const QDateTime& now);
    static QList<DetailedSale> sorted(QList<DetailedSale> rows, const QString& sort);
    // Percent of change against the previous total: 100 from nothing to
    // something, 0 from nothing to nothing.
    static double changePercent(double current, double previous);

    // Reads the period's rows and figures for `search`; errors reach the caller
    // and leave what was loaded before.
    void load(const QString& search);
    void setSort(const QString& sort);

    const QString& period() const { return period_; }
    void setPeriod(const QString& period) { period_ = period; }
    const QString& sort() const { return sort_; }
    const QList<DetailedSale>& rows() const { return rows_; }
    bool isLoading() const { return loading_; }
    // Every sale of the period, whatever the search, net of the period's returns.
    double periodTotal() const { return periodSales_.net(); }
    const NetSales& periodSales() const { return periodSales_; }
    double previousTotal() const { return previousTotal_; }
    // The sales the search finds in the period, beyond the 200 listed.
    int count() const { return found_.count; }
    double averageTicket() const;
    bool showsChange() const { return period_ != kAll; }
    double change() const { return changePercent(periodTotal(), previousTotal_); }

private:
    QString period_ = kToday;
    QString sort_ = kRecent;
    QList<DetailedSale> rows_;
    NetSales periodSales_;
    double previousTotal_ = 0;
    SalesTally found_;
    bool loading_ = true;
};
