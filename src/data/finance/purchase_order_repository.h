#pragma once

#include "data/finance/saved_purchase.h"
#include "data/models/purchase_order.h"
#include "data/models/purchase_order_item.h"
#include "data/repository.h"

#include <QList>

#include <optional>

// Purchase orders ("pedidos"): goods asked of a supplier, which move nothing
// until they are received as a purchase paid in full.
class PurchaseOrderRepository : public Repository {
public:
    using Repository::Repository;

    static inline const QString kReferencePrefix = QStringLiteral("PED-");

    static QString alreadyReceivedSentence();

    // Newest first.
    QList<PurchaseOrder> all() const;
    // In the order they were saved.
    QList<PurchaseOrderItem> itemsOf(qint64 orderId) const;
    // The reference is drawn before the order's transaction and stays used
    // when that fails.
    PurchaseOrder create(const QString& expectedDate, const QList<PurchaseOrderItem>& items,
                         std::optional<qint64> supplierId, const QString& supplierName,
                         std::optional<qint64> userId) const;
    // The order and its lines, whatever its status; a purchase it became stays.
    void remove(qint64 orderId) const;
    // Marks the order received and records it as a purchase paid in full,
    // in one transaction: an order already received, also by another
    // register since `order` was read, is refused and records nothing.
    SavedPurchase receive(const PurchaseOrder& order, std::optional<qint64> userId,
                          const QString& userName) const;
};
