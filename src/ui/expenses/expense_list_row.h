#pragma once

#include "data/models/expense.h"

// One row of the expenses list: the expense and where it stands in the
// loaded list (from 1).
struct ExpenseListRow {
    int position = 0;
    Expense expense;
};
