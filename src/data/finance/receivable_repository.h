#pragma once

#include "data/finance/account_ledger.h"
#include "data/models/receivable_row.h"

#include <QList>

// What customers owe the company: the sales on credit, the payments on
// account taken on them (those taken at checkout included) and the late
// charges added to them, kept by the ledger under the sales' books. A payment
// in "Efectivo" counts in the open register's drawer through its row alone.
// A voided sale owes nothing and takes no more money: payments and charges
// on it are refused.
class ReceivableRepository : public AccountLedger {
public:
    // The general term is the setting `credit_days`, for customers without a
    // term of their own.
    explicit ReceivableRepository(AppExec* exec = nullptr);

    // Every sale on credit that is not voided, also one paid down to 0, oldest first.
    QList<ReceivableRow> creditSales() const;
};
