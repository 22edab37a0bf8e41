#pragma once

#include "data/models/payable_row.h"
#include "data/repository.h"

#include <QList>

// What the company owes its suppliers: the purchases bought on credit.
class PayableRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr int kDefaultTermDays = 30;

    // Every purchase on credit, also one paid down to 0, oldest first.
    QList<PayableRow> creditPurchases() const;
    // Setting `payable_days`, for purchases without a due date of their own.
    int defaultTermDays() const;
};
