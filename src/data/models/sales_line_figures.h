#pragma once

#include "data/models/sales_group_row.h"

#include <QList>

// What one pass over a period's sold lines gives: the cost of the goods, the
// products of highest revenue, and every category and brand, each list
// highest revenue first.
struct SalesLineFigures {
    double cost = 0;
    QList<SalesGroupRow> products;
    QList<SalesGroupRow> categories;
    QList<SalesGroupRow> brands;
};
