#pragma once

#include "data/finance/account_ledger.h"
#include "data/models/account_charge.h"
#include "data/models/account_payment.h"
#include "data/models/applied_payment.h"
#include "data/models/payable_row.h"
#include "data/repository.h"

#include <QList>
#include <QString>

// What the company owes its suppliers: the purchases bought on credit, the
// payments made on them and the late charges the suppliers added. A payment
// in "Efectivo" leaves the open register's drawer through its row alone.
class PayableRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr int kDefaultTermDays = 30;

    // Every purchase on credit, also one paid down to 0, oldest first.
    QList<PayableRow> creditPurchases() const;
    // Setting `payable_days`, for purchases without a due date of their own.
    int defaultTermDays() const;

    // In the order paid, the down payment included.
    QList<AccountPayment> paymentsOf(qint64 purchaseId) const;
    // In the order charged.
    QList<AccountCharge> chargesOf(qint64 purchaseId) const;

    // Takes on the purchase at most what it owes at the moment of paying (see
    // `AccountLedger::registerPayment`).
    AppliedPayment registerPayment(qint64 purchaseId, double amount, const QString& method,
                                   const QString& note, const QString& chequeBank,
                                   const QString& chequeNumber) const;
    // Reopens the purchase, paid or not. An empty note is "Recargo por mora".
    void addCharge(qint64 purchaseId, double amount, const QString& note) const;
    // Leaves the purchase's paid amount and status as they are.
    void deleteCharge(qint64 chargeId) const;

private:
    AccountLedger ledger() const;
};
