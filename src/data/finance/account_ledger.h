#pragma once

#include "data/models/account_charge.h"
#include "data/models/account_payment.h"
#include "data/models/applied_payment.h"
#include "data/repository.h"
#include "db/row.h"

#include <QList>
#include <QString>

// The documents on credit, their payments on account and their late charges,
// kept the same way for purchases and for sales: each side names its tables,
// its setting and its sentences in `Books`. A document is 'credit' while
// something is owed and 'paid' once what was paid reaches its total and
// charges.
class AccountLedger : public Repository {
public:
    // The tables of one kind of document on credit and of its parties. The
    // names go into the statements as they stand: the program's own, never typed.
    struct Tables {
        QString documents;  // purchases, sales
        QString payments;   // their payments' table
        QString charges;    // their late charges' table
        QString owner;      // the column of both naming the document
        QString parties;    // suppliers, customers
        QString party;      // the documents' column naming their party

        // The tables as the company's file names them after the document and
        // its party: "purchase" and "supplier" give purchases, with their
        // purchase_payments and purchase_charges by purchase_id, and
        // suppliers by supplier_id.
        static Tables of(const QString& document, const QString& party);
    };

    struct Books {
        Tables tables;
        QString termSetting;  // the general term in days of documents on credit
        QString paidStatus;
        QString creditStatus;
        QString missing;  // the sentence for a document that is not there
        // The sentence for more than is owed, with %1 for the amount owed.
        QString overpaid;
        // A condition on the document's own columns, its row named `d`, under
        // which it takes neither payments nor charges, nor is listed as owing,
        // and the sentence that says so; none when every document takes them.
        QString closedWhen = {};
        QString closed = {};
    };

    static constexpr int kDefaultTermDays = 30;

    // `books` must outlive the ledger.
    AccountLedger(const Books& books, AppExec* exec) : Repository(exec), books_(books) {}

    // The setting `termSetting`, for documents without a term of their own.
    int defaultTermDays() const;
    // What refuses more than is owed, %1 for the amount owed.
    const QString& overpaidSentence() const { return books_.overpaid; }

    // In the order paid.
    QList<AccountPayment> paymentsOf(qint64 documentId) const;
    // In the order charged.
    QList<AccountCharge> chargesOf(qint64 documentId) const;

    // Pays what is owed at the moment of paying, read in the same transaction
    // as the writes. More than that (beyond the tolerance) is refused, since
    // the surplus would be recorded nowhere; within it, exactly what is owed
    // is recorded. Amounts are taken and stored to the cent. The cheque's
    // bank and number go into the note.
    AppliedPayment registerPayment(qint64 documentId, double amount, const QString& method,
                                   const QString& note, const QString& chequeBank,
                                   const QString& chequeNumber) const;
    // Reopens the document, paid or not. An empty note is "Recargo por mora".
    // The charge is stored to the cent.
    void addCharge(qint64 documentId, double amount, const QString& note) const;
    // Leaves the document's paid amount and status as they are.
    void deleteCharge(qint64 chargeId) const;

protected:
    // Every document on credit but the closed ones, also one paid down to 0,
    // oldest first: its columns, the sum of its late charges as `charges`, and
    // `partyColumns` read from its party's row, named `party` there.
    Rows creditDocuments(const QString& partyColumns) const;

private:
    Rows ofDocument(AppExec& exec, const QString& table, qint64 documentId) const;
    // The document's total and paid amount; refused when it is missing or closed.
    Row documentOf(AppExec& exec, qint64 documentId) const;
    void refuseWhenClosed(AppExec& exec, qint64 documentId) const;
    double chargesOn(AppExec& exec, qint64 documentId) const;
    double amountToApply(double amount, double owed) const;

    const Books& books_;
};
