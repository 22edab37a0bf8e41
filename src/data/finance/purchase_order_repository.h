#pragma once

#include "data/catalogue/serial_intake.h"
#include "data/finance/recent_orders.h"
#include "data/finance/saved_purchase.h"
#include "data/models/purchase_order.h"
#include "data/models/purchase_order_item.h"
#include "data/repository.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

// Purchase orders ("pedidos"): goods asked of a supplier, which move nothing
// until they are received as a purchase paid in full.
class PurchaseOrderRepository : public Repository {
public:
    using Repository::Repository;

    static inline const QString kReferencePrefix = QStringLiteral("PED-");

    static QString alreadyReceivedSentence();

    // The newest `count` orders and how many of all are not received, in
    // two reads that never walk every order's row into memory.
    RecentOrders recent(int count) const;
    // In the order they were saved.
    QList<PurchaseOrderItem> itemsOf(qint64 orderId) const;
    // The reference is drawn before the order's transaction and stays used
    // when that fails.
    PurchaseOrder create(const QString& expectedDate, const QList<PurchaseOrderItem>& items,
                         std::optional<qint64> supplierId, const QString& supplierName,
                         std::optional<qint64> userId) const;
    // The order and its lines, whatever its status; a purchase it became stays.
    void remove(qint64 orderId) const;
    // The order's lines of products that keep a serial number per unit, in
    // the order they were saved, with the units each brings.
    QList<SerialNeed> serialNeeds(qint64 orderId) const;
    // Marks the order received and records it as a purchase paid in full,
    // in one transaction: an order already received, also by another
    // register since `order` was read, is refused and records nothing.
    // `serials` holds, by code, one number per unit of every line whose
    // product keeps them; a line without them is refused.
    SavedPurchase receive(const PurchaseOrder& order, std::optional<qint64> userId,
                          const QString& userName,
                          const QHash<QString, QStringList>& serials = {}) const;
};
