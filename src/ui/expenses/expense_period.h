#pragma once

#include "data/finance/expense_repository.h"

#include <QDateTime>
#include <QString>

// The periods the expenses page lists.
enum class ExpensePeriod { today, month, all };

// The bounds of the period at the moment `now`. "Hoy" and "Este mes" end at
// the last millisecond of their last day, so that a total labelled today or
// this month never counts tomorrow's or next month's expenses.
ExpenseRepository::Period expensePeriodBounds(ExpensePeriod period, const QDateTime& now);

// "Hoy", "Este mes" or "Histórico": what the period's total is labelled.
QString expensePeriodCaption(ExpensePeriod period);
