#pragma once

#include "core/clock.h"
#include "core/hallazgos.h"
#include "data/finance/expense_repository.h"
#include "data/reports/report_repository.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

class AppExec;

// The findings of a period against the same number of days before it. Owns no
// table: every figure comes from the report queries and the expenses. The
// queries run one after another with no transaction, and any error reaches the
// caller whole. The period's summary, units by code (its 200 best sellers) and
// profit ranking come from one `salesReport`, the same rows as `summary`,
// `byProduct` and `profitByProduct` in a single pass over its lines.
class AnalisisRepository {
public:
    explicit AnalisisRepository(AppExec* exec = nullptr);

    // Only the calendar days of `firstDay` and `lastDay` count. Stock, minimum,
    // cost and the days without a sale (counted up to `now`) are today's
    // whatever the period.
    QList<Hallazgo> delPeriodo(const QDateTime& firstDay, const QDateTime& lastDay,
                               const QDateTime& now = Clock::now()) const;

    // Only the findings of severity `alerta`, in their order: those about
    // the period's figures and profit, so neither stock list is read.
    QList<Hallazgo> alertasDelPeriodo(const QDateTime& firstDay, const QDateTime& lastDay) const;
    // Changes whenever a sale, return, purchase, stock movement, expense or
    // product is written, by any connection, or the day changes: the
    // findings read at one stamp hold until the next.
    QString stamp(const QDate& today) const;

private:
    struct Periodo {
        CifrasDelPeriodo anterior;
        CifrasDelPeriodo actual;
        SalesReport report;
    };
    Periodo periodo(const QDateTime& firstDay, const QDateTime& lastDay) const;
    CifrasDelPeriodo datos(const QDateTime& from, const QDateTime& to) const;
    // The span's figures around its sales summary, already read.
    CifrasDelPeriodo cifras(const SalesSummary& summary, const QDateTime& from,
                            const QDateTime& to) const;
    static QDateTime fin(const QDate& day);
    // The moment at or before which a product's last sale (or, never sold,
    // its stock's arrival) makes it idle at `now`.
    static QDateTime idleSince(const QDateTime& now);
    // The first 200 of the profit ranking: the rest are not examined.
    static QList<UtilidadDeProducto> utilidades(const QList<ProductProfitRow>& ranked);
    static QHash<QString, double> unidadesPorCodigo(const QList<SalesGroupRow>& bestSellers);

    ReportRepository reports_;
    ExpenseRepository expenses_;
};
