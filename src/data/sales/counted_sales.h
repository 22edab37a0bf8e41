#pragma once

#include "data/models/net_sales.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <optional>

class AppExec;

// Which stored sales the figures count. A voided sale keeps its row, lines and
// payments (its detail and the history still show it as "Anulada"), but no
// total, count or sum of money received includes it: what was sold, the cash
// a register expects, its cuts and the day's close all leave it out alike.
//
// What a period sold is read here and nowhere else: the dashboard's day, the
// reports, the cash desk's day close and the sales history show the same
// figure net of the returns dated in the period.
class CountedSales {
public:
    // The condition on `sales`, its columns under `alias` ("s") or bare when empty.
    static QString sale(const QString& alias = {});
    // The condition on rows of `sale_payments` (not aliased): their sale was not voided.
    static QString payment();

    // Both bounds inclusive; none = open.
    static NetSales netOf(AppExec& exec, const std::optional<QDateTime>& from,
                          const std::optional<QDateTime>& to);
    // The same for each calendar day from `first` to `last`, days without
    // sales or returns present with zeros.
    static QMap<QDate, NetSales> netByDay(AppExec& exec, const QDate& first, const QDate& last);
};
