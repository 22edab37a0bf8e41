/*
 * Keeps purchase orders with their lines and turns an order into a purchase. create stamps a
 * reference and stores the order and its lines in one transaction, while serialNeeds tells a
 * caller which serial numbers receive will ask for. receive flips the stored status, rebuilds the
 * stored lines as purchase lines and hands them to PurchaseRepository::create inside its own
 * transaction, so a refusal at a later step also undoes the change of status.
 */
#include "data/finance/purchase_order_repository.h"

#include "core/cents_total.h"
#include "core/user_error.h"
#include "data/catalogue/serial_repository.h"
#include "data/finance/purchase_repository.h"
#include "data/models/purchase_item.h"
#include "data/models/row_fields.h"
#include "data/sales/document_reference.h"
#include "data/sales/document_rows.h"
#include "data/transaction_scope.h"

#include <cmath>

namespace {

const QString kOrders = QStringLiteral("purchase_orders");
const QString kItems = QStringLiteral("purchase_order_items");

// Received as bought: the agreed cost, in the base unit, without freight.
PurchaseItem purchaseLineOf(const PurchaseOrderItem& line, const QStringList& serials) {
    PurchaseItem item;
    // Copies just the part both line types inherit from BoughtLine; what PurchaseItem adds to it
    // has to be filled in by hand below.
    static_cast<BoughtLine&>(item) = line;
    item.landedCost = line.cost;
    item.serials = serials;
    return item;
}

QStringList codesOf(const QList<PurchaseOrderItem>& lines) {
    QStringList codes;
    for (const PurchaseOrderItem& line : lines)
        codes << line.code;
    return codes;
}

qint64 unitsOf(const PurchaseOrderItem& line) {
    // Rounds to the nearest whole unit, halves away from zero: 2.5 asks for 3 serial numbers and
    // 0.4 for none.
    return std::llround(line.qty);
}

// A purchase takes the numbers it is given; an order's line of a product
// that keeps them must bring one per unit.
void requireSerials(AppExec& exec, const QList<PurchaseItem>& lines) {
    QStringList codes;
    for (const PurchaseItem& line : lines)
        codes << line.code;
    const QHash<QString, qint64> tracked = SerialRepository::trackedAmong(exec, codes);
    QList<SerialLine> needed;
    for (const PurchaseItem& line : lines) {
        // A tracked line goes in even when its list of serials is empty.
        // PurchaseRepository::checkSerials passes over such lines, so missing numbers have to be
        // caught here.
        if (tracked.contains(line.code))
            needed << SerialLine{line.name, std::llround(line.baseUnits()), line.serials};
    }
    SerialIntake::check(exec, needed, SerialIntake::kPurchase);
}

}  // namespace

QString PurchaseOrderRepository::alreadyReceivedSentence() {
    return QStringLiteral("Este pedido ya fue recibido.");
}

RecentOrders PurchaseOrderRepository::recent(int count) const {
    QueryOptions newest;
    newest.orderBy = QStringLiteral("id DESC");
    newest.limit = count;
    RecentOrders recent;
    recent.shown = RowFields::mapAll<PurchaseOrder>(db().query(kOrders, newest));
    const Rows pending =
        db().rawQuery(QStringLiteral("SELECT COUNT(*) AS pending FROM purchase_orders "
                                     "WHERE status <> ?"),
                      {PurchaseOrder::kReceived});
    // COUNT gives one row even for an empty table; the test keeps first() from being called on an
    // empty result.
    recent.pending = pending.isEmpty() ? 0 : pending.first().toInt(QStringLiteral("pending"));
    return recent;
}

QList<SerialNeed> PurchaseOrderRepository::serialNeeds(qint64 orderId) const {
    const QList<PurchaseOrderItem> lines = itemsOf(orderId);
    const QHash<QString, qint64> tracked = SerialRepository::trackedAmong(db(), codesOf(lines));
    QList<SerialNeed> needs;
    for (const PurchaseOrderItem& line : lines) {
        // A tracked line whose quantity rounds to 0 units is left out, since there would be no
        // number to type for it.
        if (tracked.contains(line.code) && unitsOf(line) > 0)
            needs << SerialNeed{line.code, line.name, int(unitsOf(line))};
    }
    return needs;
}

QList<PurchaseOrderItem> PurchaseOrderRepository::itemsOf(qint64 orderId) const {
    return DocumentRows::ownedBy<PurchaseOrderItem>(db(), kItems, QStringLiteral("order_id"),
                                                    orderId);
}

PurchaseOrder PurchaseOrderRepository::create(const QString& expectedDate,
                                              const QList<PurchaseOrderItem>& items,
                                              std::optional<qint64> supplierId,
                                              const QString& supplierName,
                                              std::optional<qint64> userId) const {
    // Tested before the reference is drawn, so an order without lines uses up no number.
    if (items.isEmpty())
        throw UserError(QStringLiteral("El pedido no tiene productos."));
    PurchaseOrder order;
    order.total = CentsTotal::of(items, &PurchaseOrderItem::value);
    DocumentReference::stampApart(db(), order, DocumentReference::kPurchaseOrderCounter,
                                  kReferencePrefix);
    order.supplierId = supplierId;
    order.supplierName = supplierName;
    order.expectedDate = expectedDate;
    order.userId = userId;
    // The new id is written into the captured order, so the caller gets back the order with the id
    // it was stored under.
    inTransaction(db(), [&](AppExec& exec) {
        order.id = DocumentRows::insertWithLines(exec, kOrders, order.toMap(), kItems, items);
    });
    return order;
}

void PurchaseOrderRepository::remove(qint64 orderId) const {
    inTransaction(db(), [&](AppExec& exec) {
        DocumentRows::removeWithLines(exec, kOrders, kItems, QStringLiteral("order_id"), orderId);
    });
}

SavedPurchase PurchaseOrderRepository::receive(const PurchaseOrder& order,
                                               std::optional<qint64> userId,
                                               const QString& userName,
                                               const QHash<QString, QStringList>& serials) const {
    // A quick refusal that opens no transaction. A stale copy that still looks open gets past it
    // and is stopped by the conditional update below.
    if (order.isReceived())
        throw UserError(alreadyReceivedSentence());
    // Null when this repository itself runs on a caller's transaction. PurchaseRepository needs
    // the database behind the transaction to refresh recipe costs after the commit, and inside the
    // lambda only the executor is at hand.
    AppDb* owner = dynamic_cast<AppDb*>(&db());
    return inTransaction(db(), [&](AppExec& exec) {
        // The stored status decides, not the caller's copy: two clicks or two
        // registers receive the order once.
        if (exec.rawUpdate(QStringLiteral("UPDATE purchase_orders SET status = 'received' WHERE "
                                          "id = ? AND status = 'open'"),
                           {order.id.value_or(0)}) == 0)
            throw UserError(alreadyReceivedSentence());
        QList<PurchaseItem> lines;
        // The lines are read through the transaction's executor, not taken from the caller. A code
        // absent from `serials` yields an empty list, which requireSerials then judges.
        for (const PurchaseOrderItem& line : PurchaseOrderRepository(&exec).itemsOf(*order.id))
            lines << purchaseLineOf(line, serials.value(line.code));
        requireSerials(exec, lines);
        PurchaseDetails details;
        details.supplier = order.supplierName;
        details.userId = userId;
        details.userName = userName;
        // No due date and no paid amount: paidWithin takes the missing amount as the total, so an
        // order of 120 is stored with 120 paid and the status kPaid.
        SavedPurchase saved = PurchaseRepository(&exec, owner)
                                  .create({}, lines, std::nullopt, order.supplierId, details);
        // Comes last because the purchase has no id until create returns.
        exec.rawUpdate(QStringLiteral("UPDATE purchase_orders SET purchase_id = ? WHERE id = ?"),
                       {*saved.purchase.id, *order.id});
        return saved;
    });
}
