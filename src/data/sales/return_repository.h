#pragma once

#include "data/models/return_item.h"
#include "data/models/sale_return.h"
#include "data/repository.h"

#include <QList>
#include <QMap>

#include <optional>

// Returns of goods from past sales: stock back, serials freed, and a
// credit-note number when the refund is a credit note under SAR invoicing.
class ReturnRepository : public Repository {
public:
    using Repository::Repository;

    static inline const QString kReferencePrefix = QStringLiteral("D-");

    // Lines of quantity 0 are left out. A refund in "Efectivo" is paid out of
    // the open register as a movement of the refund category, in the same
    // transaction. Refuses a voided sale, a code or
    // presentation the sale did not sell, and more than is left of it to
    // return in quantity or in money; nothing is written then. Product,
    // variant and factor are the sale line's own.
    SaleReturn create(const QList<ReturnItem>& items, const QString& reason,
                      const QString& refundMethod, qint64 saleId, const QString& saleRef,
                      std::optional<qint64> userId, const QString& userName) const;
    // Code to the quantity already returned from the sale.
    QMap<QString, double> returnedQtyBySale(qint64 saleId) const;
};
