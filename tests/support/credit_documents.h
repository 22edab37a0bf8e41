#pragma once

#include <QString>

#include <utility>

class AppDb;

// What payments and charges change on the documents of one kind sold or
// bought on credit (purchases, sales), read straight from their tables.
class CreditDocuments {
public:
    // `documents` and `payments` name the tables, `owner` the payments'
    // column naming the document: the test's own fixed names.
    CreditDocuments(AppDb& db, QString documents, QString payments, QString owner)
        : db_(db),
          documents_(std::move(documents)),
          payments_(std::move(payments)),
          owner_(std::move(owner)) {}

    double paidOf(qint64 id) const;
    // Empty when the document is not there.
    QString statusOf(qint64 id) const;
    qint64 paymentCount(qint64 id) const;

private:
    AppDb& db_;
    QString documents_;
    QString payments_;
    QString owner_;
};
