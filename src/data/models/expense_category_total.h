#pragma once

#include <QString>

// The expenses of one category name in a period: how many and their sum.
struct ExpenseCategoryTotal {
    QString category;
    qint64 count = 0;
    double total = 0;
};
