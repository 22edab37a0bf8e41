#pragma once

#include "data/models/receivable_row.h"
#include "data/repository.h"

#include <QList>

// What customers owe the company: the sales on credit.
class ReceivableRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr int kDefaultCreditDays = 30;

    // Every sale on credit, oldest first.
    QList<ReceivableRow> creditSales() const;
    // Setting `credit_days`, for customers without a term of their own.
    int defaultCreditDays() const;
};
