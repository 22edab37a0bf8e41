#pragma once

#include "support/credit_documents.h"
#include "support/temp_company.h"

#include <QDateTime>
#include <QString>

#include <optional>

class AppDb;

// A company with suppliers and purchases written straight into their
// tables, and the figures the payables change read back.
class PayablesFixture {
public:
    AppDb& db() { return company.db(); }

    qint64 addSupplier(const QString& name);
    // `supplier` is the purchase's own copy of the name.
    qint64 addPurchase(const QDateTime& date, double total, double paid = 0,
                       const QString& status = QStringLiteral("credit"),
                       const QString& dueDate = {}, const QString& supplier = {},
                       std::optional<qint64> supplierId = std::nullopt);
    // A credit purchase of today without supplier.
    qint64 addCredit(double total, double paid);
    void setTermDays(const QString& text);

    double paidOf(qint64 purchaseId) const { return purchases_.paidOf(purchaseId); }
    QString statusOf(qint64 purchaseId) const { return purchases_.statusOf(purchaseId); }
    qint64 paymentCount(qint64 purchaseId) const { return purchases_.paymentCount(purchaseId); }

    TempCompany company;

private:
    CreditDocuments purchases_{company.db(), QStringLiteral("purchases"),
                               QStringLiteral("purchase_payments"), QStringLiteral("purchase_id")};
    int references_ = 0;
};
