/*
 * Turns a period choice into the date bounds the expense queries take and into the caption of its
 * total; `all` leaves both switches for the return at the end.
 */
#include "ui/expenses/expense_period.h"

namespace {

QDateTime lastMomentOf(const QDate& day) {
    return QDateTime(day, QTime(23, 59, 59, 999));
}

}  // namespace

ExpenseRepository::Period expensePeriodBounds(ExpensePeriod period, const QDateTime& now) {
    const QDate today = now.date();
    switch (period) {
        case ExpensePeriod::today:
            return {QDateTime(today, QTime(0, 0)), lastMomentOf(today)};
        case ExpensePeriod::month: {
            const QDate first(today.year(), today.month(), 1);
            // The day before next month's first, so month lengths need no table: for February
            // 2024, 1 March less one day gives the 29th.
            return {QDateTime(first, QTime(0, 0)), lastMomentOf(first.addMonths(1).addDays(-1))};
        }
        case ExpensePeriod::all:
            break;
    }
    return {};
}

QString expensePeriodCaption(ExpensePeriod period) {
    switch (period) {
        case ExpensePeriod::today:
            return QStringLiteral("Hoy");
        case ExpensePeriod::month:
            return QStringLiteral("Este mes");
        case ExpensePeriod::all:
            break;
    }
    return QStringLiteral("Histórico");
}
