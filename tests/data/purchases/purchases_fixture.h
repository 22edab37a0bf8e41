#pragma once

#include "data/finance/purchase_details.h"
#include "data/models/purchase_item.h"
#include "support/temp_company.h"

#include <QString>
#include <QStringList>

#include <optional>

// A fresh company with products to buy and helpers to read back what a
// purchase or an order wrote.
class PurchasesFixture {
public:
    AppDb& db() { return company_.db(); }
    static PurchaseDetails details(double freight, const QString& supplier = {},
                                   std::optional<qint64> userId = std::nullopt,
                                   const QString& userName = {}) {
        return {freight, supplier, userId, userName};
    }

    qint64 addProduct(const QString& code, double stock = 0, double cost = 1,
                      const QString& type = QStringLiteral("product"));
    // A line of the product `code` (by id when it exists), in its base unit.
    PurchaseItem line(const QString& code, double qty, double cost);
    // A combo made of `qty` of the product `partCode`.
    qint64 addCombo(const QString& code, const QString& partCode, double qty);

    double stockOf(const QString& code);
    double costOf(const QString& code);
    qint64 countOf(const QString& table);
    QString meta(const QString& key);
    void setMeta(const QString& key, const QString& value);
    // Every purchase, serial, line, payment and movement: "table:count" each.
    QStringList written();
    // Makes the insert of a movement of `code` fail, as a full disk would.
    void failMovementOf(const QString& code);

private:
    TempCompany company_;
};
