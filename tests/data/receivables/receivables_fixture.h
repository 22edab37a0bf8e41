#pragma once

#include "support/credit_documents.h"
#include "support/temp_company.h"

#include <QDateTime>
#include <QString>

#include <optional>

class AppDb;

// A company with customers and sales written straight into their tables,
// and the figures the receivables change read back.
class ReceivablesFixture {
public:
    AppDb& db() { return company.db(); }

    qint64 addCustomer(const QString& name, int creditDays = 0, const QString& phone = {});
    // `customerName` is the sale's own copy of the name.
    qint64 addSale(const QDateTime& date, double total, double paid = 0,
                   std::optional<qint64> customerId = std::nullopt,
                   const QString& status = QStringLiteral("credit"),
                   const QString& customerName = {});
    // A credit sale of now without customer.
    qint64 addCredit(double total, double paid);
    void setCreditDays(const QString& text);
    void renameCustomer(qint64 customerId, const QString& name);

    double paidOf(qint64 saleId) const { return sales_.paidOf(saleId); }
    QString statusOf(qint64 saleId) const { return sales_.statusOf(saleId); }
    qint64 paymentCount(qint64 saleId) const { return sales_.paymentCount(saleId); }
    qint64 chargeCount(qint64 saleId);

    TempCompany company;

private:
    CreditDocuments sales_{company.db(), QStringLiteral("sales"), QStringLiteral("sale_payments"),
                           QStringLiteral("sale_id")};
    int references_ = 0;
};
