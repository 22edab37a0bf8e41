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
// caller whole.
class AnalisisRepository {
public:
    explicit AnalisisRepository(AppExec* exec = nullptr);

    // Only the calendar days of `firstDay` and `lastDay` count. Stock, minimum,
    // cost and the days since the last sale (counted up to `now`) are today's
    // whatever the period.
    QList<Hallazgo> delPeriodo(const QDateTime& firstDay, const QDateTime& lastDay,
                               const QDateTime& now = Clock::now()) const;

private:
    CifrasDelPeriodo datos(const QDateTime& from, const QDateTime& to) const;
    static QDateTime fin(const QDate& day);
    QList<UtilidadDeProducto> utilidades(const QDateTime& from, const QDateTime& to) const;
    QHash<QString, double> unidadesPorCodigo(const QDateTime& from, const QDateTime& to) const;

    ReportRepository reports_;
    ExpenseRepository expenses_;
};
