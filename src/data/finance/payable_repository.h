#pragma once

#include "data/finance/account_ledger.h"
#include "data/models/payable_row.h"

#include <QList>

// What the company owes its suppliers: the purchases bought on credit, the
// payments made on them (the down payment included) and the late charges the
// suppliers added, kept by the ledger under the purchases' books. A payment
// in "Efectivo" leaves the open register's drawer through its row alone.
class PayableRepository : public AccountLedger {
public:
    // The general term is the setting `payable_days`, for purchases without a
    // due date of their own.
    explicit PayableRepository(AppExec* exec = nullptr);

    // Every purchase on credit, also one paid down to 0, oldest first.
    QList<PayableRow> creditPurchases() const;
};
