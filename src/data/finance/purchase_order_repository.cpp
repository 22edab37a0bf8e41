#include "data/finance/purchase_order_repository.h"

#include "core/cents_total.h"
#include "core/clock.h"
#include "core/user_error.h"
#include "data/finance/purchase_repository.h"
#include "data/models/purchase_item.h"
#include "data/models/row_fields.h"
#include "data/sales/document_reference.h"
#include "data/transaction_scope.h"

namespace {

const QString kOrders = QStringLiteral("purchase_orders");
const QString kItems = QStringLiteral("purchase_order_items");

// Received as bought: the agreed cost, in the base unit, without freight
// or serial numbers.
PurchaseItem purchaseLineOf(const PurchaseOrderItem& line) {
    PurchaseItem item;
    item.productId = line.productId;
    item.code = line.code;
    item.name = line.name;
    item.qty = line.qty;
    item.cost = line.cost;
    item.landedCost = line.cost;
    return item;
}

}  // namespace

QString PurchaseOrderRepository::alreadyReceivedSentence() {
    return QStringLiteral("Este pedido ya fue recibido.");
}

QList<PurchaseOrder> PurchaseOrderRepository::all() const {
    QueryOptions options;
    options.orderBy = QStringLiteral("id DESC");
    return RowFields::mapAll<PurchaseOrder>(db().query(kOrders, options));
}

QList<PurchaseOrderItem> PurchaseOrderRepository::itemsOf(qint64 orderId) const {
    QueryOptions options;
    options.where = QStringLiteral("order_id = ?");
    options.whereArgs = {orderId};
    options.orderBy = QStringLiteral("id");
    return RowFields::mapAll<PurchaseOrderItem>(db().query(kItems, options));
}

PurchaseOrder PurchaseOrderRepository::create(const QString& expectedDate,
                                              const QList<PurchaseOrderItem>& items,
                                              std::optional<qint64> supplierId,
                                              const QString& supplierName,
                                              std::optional<qint64> userId) const {
    if (items.isEmpty())
        throw UserError(QStringLiteral("El pedido no tiene productos."));
    PurchaseOrder order;
    CentsTotal total;
    for (const PurchaseOrderItem& item : items)
        total.add(item.value());
    order.total = total.value();
    order.date = Clock::now();
    order.reference = DocumentReference::format(
        kReferencePrefix, order.date.date(),
        DocumentReference::nextNumberApart(db(), DocumentReference::kPurchaseOrderCounter));
    order.supplierId = supplierId;
    order.supplierName = supplierName;
    order.expectedDate = expectedDate;
    order.userId = userId;
    inTransaction(db(), [&](AppExec& exec) {
        order.id = exec.insert(kOrders, order.toMap());
        const auto batch = exec.batch();
        for (const PurchaseOrderItem& item : items)
            batch->insert(kItems, item.toMap(*order.id));
        batch->commit(true);
    });
    return order;
}

void PurchaseOrderRepository::remove(qint64 orderId) const {
    inTransaction(db(), [&](AppExec& exec) {
        exec.remove(kItems, QStringLiteral("order_id = ?"), {orderId});
        exec.remove(kOrders, QStringLiteral("id = ?"), {orderId});
    });
}

SavedPurchase PurchaseOrderRepository::receive(const PurchaseOrder& order,
                                               std::optional<qint64> userId,
                                               const QString& userName) const {
    if (order.isReceived())
        throw UserError(alreadyReceivedSentence());
    AppDb* owner = dynamic_cast<AppDb*>(&db());
    return inTransaction(db(), [&](AppExec& exec) {
        // The stored status decides, not the caller's copy: two clicks or two
        // registers receive the order once.
        if (exec.rawUpdate(QStringLiteral("UPDATE purchase_orders SET status = 'received' WHERE "
                                          "id = ? AND status = 'open'"),
                           {order.id.value_or(0)}) == 0)
            throw UserError(alreadyReceivedSentence());
        QList<PurchaseItem> lines;
        for (const PurchaseOrderItem& line : PurchaseOrderRepository(&exec).itemsOf(*order.id))
            lines << purchaseLineOf(line);
        PurchaseDetails details;
        details.supplier = order.supplierName;
        details.userId = userId;
        details.userName = userName;
        SavedPurchase saved = PurchaseRepository(&exec, owner)
                                  .create({}, lines, std::nullopt, order.supplierId, details);
        exec.rawUpdate(QStringLiteral("UPDATE purchase_orders SET purchase_id = ? WHERE id = ?"),
                       {*saved.purchase.id, *order.id});
        return saved;
    });
}
