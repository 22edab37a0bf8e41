/*
 * Stores orders that are put on hold, with their lines, and reads them back with totals for the
 * open ones. Lines carry a sent mark: an empty sent_at means the line can still be replaced, while
 * a sent line stays as it was stored. Saving an existing order therefore compares the full list it
 * receives with the sent lines and writes only what goes beyond them. Saving and removing touch
 * both tables inside a transaction, so an order and its lines change together.
 */
#include "data/sales/held_order_repository.h"

#include "core/date_time_text.h"
#include "core/money.h"
#include "core/user_error.h"
#include "data/models/row_fields.h"
#include "data/sales/document_rows.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kOrders = QStringLiteral("held_orders");
const QString kItems = QStringLiteral("held_order_items");

// Lines that share a key are the same line sent earlier: same text, price and
// note, and the same serial and presentation (none for plain lines).
QString resendKey(const HeldItem& item) {
    // Quantity and discount are left out on purpose, since they are what gets subtracted between
    // lines of equal key. The price is written with four decimals so that tiny floating-point
    // differences do not split a line: 10 and 10.00001 both give "10.0000".
    return item.code + u'|' + item.name + u'|' + QString::number(item.price, 'f', 4) + u'|' +
           item.note + u'|' + item.serial + u'|' +
           (item.unitId ? QString::number(*item.unitId) : QString());
}

// The row of `held_order_items` of the order, not yet sent.
Row rowOf(const HeldItem& item, qint64 orderId) {
    // The line's own id and sent_at are not written, so each insert makes a new row with the
    // column's default mark. A unit factor of zero or less is stored as 1.
    return {
        {QStringLiteral("order_id"), orderId},
        {QStringLiteral("product_id"), RowFields::idValue(item.productId)},
        {QStringLiteral("variant_id"), RowFields::idValue(item.variantId)},
        {QStringLiteral("code"), item.code},
        {QStringLiteral("name"), item.name},
        {QStringLiteral("qty"), item.qty},
        {QStringLiteral("price"), item.price},
        {QStringLiteral("exempt"), RowFields::flagValue(item.exempt)},
        {QStringLiteral("note"), item.note},
        {QStringLiteral("unit_id"), RowFields::idValue(item.unitId)},
        {QStringLiteral("unit_name"), item.unitName},
        {QStringLiteral("unit_factor"), item.unitFactor > 0 ? item.unitFactor : 1.0},
        {QStringLiteral("serial"), item.serial},
        {QStringLiteral("list_price"), item.listPrice},
        {QStringLiteral("discount"), item.discount},
        {QStringLiteral("promo"), item.promo},
    };
}

void insertLines(AppExec& exec, qint64 orderId, const QList<HeldItem>& items) {
    // Reached when a saved order holds nothing beyond its sent lines.
    if (items.isEmpty())
        return;
    const auto batch = exec.batch();
    for (const HeldItem& item : items)
        batch->insert(kItems, rowOf(item, orderId));
    batch->commit(true);
}

// The condition is appended to the SQL as it stands: it must begin with " AND" and hold no
// placeholder, because only the order id is bound.
QList<HeldItem> linesOf(AppExec& exec, qint64 orderId, const QString& condition = {}) {
    return RowFields::mapAll<HeldItem>(
        exec.rawQuery(QStringLiteral("SELECT * FROM held_order_items WHERE order_id = ?") +
                          condition + QStringLiteral(" ORDER BY id"),
                      {orderId}));
}

}  // namespace

// Pools the sent lines by key and lets each item use up that pool in list order. With 3 sent and
// two equal items of 2, the first is fully covered and leaves 1, and the second is kept with a
// quantity of 1.
QList<HeldItem> HeldOrderRepository::subtractSent(const QList<HeldItem>& items,
                                                  const QList<HeldItem>& sent) {
    // What the sent lines of a key still cover: their quantity and their discount.
    struct Covered {
        double qty = 0;
        double discount = 0;
    };
    QHash<QString, Covered> covered;
    for (const HeldItem& line : sent) {
        Covered& c = covered[resendKey(line)];
        c.qty += line.qty;
        c.discount += line.discount;
    }
    QList<HeldItem> kept;
    for (const HeldItem& item : items) {
        const auto found = covered.find(resendKey(item));
        // Nothing sent under this key, or earlier items have used it all: the item is kept whole,
        // with its discount.
        if (found == covered.end() || found->qty <= 0) {
            kept << item;
            continue;
        }
        // Both differences must be taken before the pool is reduced below, or the item would be
        // measured against what is left after itself.
        const double excess = item.qty - found->qty;
        const double extraDiscount = std::max(0.0, item.discount - found->discount);
        // This may go below zero, which the test above reads as used up.
        found->qty -= item.qty;
        found->discount = std::max(0.0, found->discount - item.discount);
        // The tolerance keeps rounding leftovers from becoming a line of almost nothing.
        if (excess > Money::kQuantityTolerance) {
            HeldItem extra = item;
            extra.id.reset();
            extra.qty = excess;
            // The new line carries only the discount not already on the sent ones: 3 items with 30
            // off against 2 sent with 20 off leave 1 item with 10 off.
            extra.discount = extraDiscount;
            kept << extra;
        }
    }
    return kept;
}

qint64 HeldOrderRepository::save(const QList<HeldItem>& items, const QString& name,
                                 const QString& userName, const SaveOptions& options) const {
    if (items.isEmpty())
        throw UserError(QStringLiteral("El pedido no tiene productos."));
    return inTransaction(db(), [&](AppExec& exec) {
        if (!options.id) {
            const qint64 id = exec.insert(
                kOrders, {{QStringLiteral("name"), name},
                          {QStringLiteral("note"), options.note},
                          {QStringLiteral("customer_id"), RowFields::idValue(options.customerId)},
                          {QStringLiteral("user_id"), RowFields::idValue(options.userId)},
                          {QStringLiteral("user_name"), userName},
                          {QStringLiteral("created_at"), DateTimeText::isoLocalNow()},
                          {QStringLiteral("printed_at"), QStringLiteral("")}});
            insertLines(exec, id, items);
            return id;
        }
        // The user and the creation time are not in this update, so an edited order keeps those it
        // was opened with and its place in the list.
        const qint64 id = *options.id;
        const qint64 changed =
            exec.update(kOrders,
                        {{QStringLiteral("name"), name},
                         {QStringLiteral("note"), options.note},
                         {QStringLiteral("customer_id"), RowFields::idValue(options.customerId)}},
                        QStringLiteral("id = ?"), {id});
        // Lines of an order charged or freed meanwhile would stay behind with no order.
        if (changed == 0)
            throw UserError(QStringLiteral("Ese pedido ya no existe."));
        // The sent lines stay in the table, and only unsent ones are deleted and written anew.
        // With 2 sent and 1 unsent of a product, saving 4 deletes the 1 and inserts 2, so the rows
        // again add up to 4.
        const QList<HeldItem> sent = linesOf(exec, id, QStringLiteral(" AND sent_at != ''"));
        exec.remove(kItems, QStringLiteral("order_id = ? AND sent_at = ''"), {id});
        insertLines(exec, id, subtractSent(items, sent));
        return id;
    });
}

QList<HeldOrder> HeldOrderRepository::all() const {
    const Rows orders =
        db().rawQuery(QStringLiteral("SELECT * FROM held_orders ORDER BY created_at, id"));
    if (orders.isEmpty())
        return {};
    // All lines are read in one query and grouped in memory, instead of one query per order.
    // Reading them by id keeps each order's lines in the order they were inserted, and an order
    // without lines gets an empty list.
    QHash<qint64, QList<HeldItem>> linesByOrder;
    for (const Row& row :
         db().rawQuery(QStringLiteral("SELECT * FROM held_order_items ORDER BY id")))
        linesByOrder[row.toInt(QStringLiteral("order_id"))] << HeldItem::fromMap(row);
    QList<HeldOrder> held;
    for (const Row& row : orders)
        held << HeldOrder::fromMap(row, linesByOrder.value(row.toInt(QStringLiteral("id"))));
    return held;
}

std::optional<HeldOrder> HeldOrderRepository::byId(qint64 id) const {
    const Rows rows =
        db().rawQuery(QStringLiteral("SELECT * FROM held_orders WHERE id = ? LIMIT 1"), {id});
    if (rows.isEmpty())
        return std::nullopt;
    return HeldOrder::fromMap(rows.first(), linesOf(db(), id));
}

void HeldOrderRepository::remove(qint64 id) const {
    inTransaction(db(), [&](AppExec& exec) {
        // The helper makes two separate deletions and opens no transaction itself, hence the one
        // around it.
        DocumentRows::removeWithLines(exec, kOrders, kItems, QStringLiteral("order_id"), id);
    });
}

int HeldOrderRepository::count() const {
    return static_cast<int>(RowFields::firstInteger(
        db().rawQuery(QStringLiteral("SELECT COUNT(*) AS c FROM held_orders"))));
}

double HeldOrderRepository::openTotal() const {
    // The discount belongs to the whole line, not to each unit: 2 at 50 with 10 off counts 90.
    // Sent and unsent lines both count.
    return RowFields::firstNumber(db().rawQuery(
        QStringLiteral("SELECT SUM(qty * price - discount) AS t FROM held_order_items")));
}
