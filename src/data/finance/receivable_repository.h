#pragma once

#include "data/finance/account_ledger.h"
#include "data/models/account_charge.h"
#include "data/models/account_payment.h"
#include "data/models/applied_payment.h"
#include "data/models/receivable_row.h"
#include "data/repository.h"

#include <QList>
#include <QString>

// What customers owe the company: the sales on credit, the payments on
// account taken on them and the late charges added to them. A payment in
// "Efectivo" counts in the open register's drawer through its row alone.
// A voided sale owes nothing and takes no more money.
class ReceivableRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr int kDefaultCreditDays = 30;

    // Every sale on credit that is not voided, also one paid down to 0, oldest first.
    QList<ReceivableRow> creditSales() const;
    // Setting `credit_days`, for customers without a term of their own.
    int defaultCreditDays() const;

    // In the order paid, the payments taken at checkout included.
    QList<AccountPayment> paymentsOf(qint64 saleId) const;
    // In the order charged.
    QList<AccountCharge> chargesOf(qint64 saleId) const;

    // Takes on the sale at most what it owes at the moment of paying (see
    // `AccountLedger::registerPayment`); refused on a voided sale.
    AppliedPayment registerPayment(qint64 saleId, double amount, const QString& method,
                                   const QString& note, const QString& chequeBank,
                                   const QString& chequeNumber) const;
    // Reopens the sale, paid or not; refused on a voided sale. An empty note
    // is "Recargo por mora".
    void addCharge(qint64 saleId, double amount, const QString& note) const;
    // Leaves the sale's paid amount and status as they are.
    void deleteCharge(qint64 chargeId) const;

private:
    AccountLedger ledger() const;
};
