/*
 * Sets up held orders and tables through the repositories and reads the stored lines back with SQL
 * of its own. A test can thus compare what the tables hold without relying on the repository's way
 * of loading an order. The lines become short texts through describe, which keeps the expected
 * values readable.
 */
#include "held_orders_fixture.h"

#include "data/models/row_fields.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/table_repository.h"
#include "db/app_exec.h"
#include "support/sample_line.h"

HeldItem HeldOrdersFixture::held(const QString& code, double qty, double price) {
    return sampleLine<HeldItem>(code, qty, price);
}

QString HeldOrdersFixture::describe(const HeldItem& item) {
    // QString::number writes six significant digits, so a price of 25.00001 reads as 25 here;
    // finer differences need a check on the item itself.
    QString text = item.code + u' ' + QString::number(item.qty) + QStringLiteral(" @") +
                   QString::number(item.price);
    if (!item.serial.isEmpty())
        text += QStringLiteral(" s:") + item.serial;
    if (item.unitId)
        text += QStringLiteral(" u:") + QString::number(*item.unitId);
    if (item.discount != 0)
        text += QStringLiteral(" d:") + QString::number(item.discount);
    return text;
}

QStringList HeldOrdersFixture::describeAll(const QList<HeldItem>& items) {
    QStringList texts;
    for (const HeldItem& item : items)
        texts << describe(item);
    return texts;
}

qint64 HeldOrdersFixture::addTable(const QString& name) {
    DiningTable table;
    table.name = name;
    return *TableRepository().create(table).id;
}

qint64 HeldOrdersFixture::hold(const QList<HeldItem>& items, const QString& name,
                               std::optional<qint64> tableId) {
    // Every order is held as Ana, which tests that save again under another user depend on. The
    // table can be assigned only after the save, since that needs the order's id.
    const qint64 id = HeldOrderRepository().save(items, name, QStringLiteral("Ana"));
    if (tableId)
        TableRepository().assignTable(id, *tableId);
    return id;
}

QStringList HeldOrdersFixture::linesOf(qint64 orderId, bool sent) {
    // An unsent line has an empty text in sent_at, not NULL; a NULL would satisfy neither
    // condition and the line would be missing from both lists.
    const QString condition =
        sent ? QStringLiteral("sent_at != ''") : QStringLiteral("sent_at = ''");
    return describeAll(RowFields::mapAll<HeldItem>(
        db().rawQuery(QStringLiteral("SELECT * FROM held_order_items WHERE order_id = ? AND ") +
                          condition + QStringLiteral(" ORDER BY id"),
                      {orderId})));
}

// Sent and unsent lines together, in the order they were stored.
QList<qint64> HeldOrdersFixture::lineIdsOf(qint64 orderId) {
    QList<qint64> ids;
    for (const Row& row : db().rawQuery(
             QStringLiteral("SELECT id FROM held_order_items WHERE order_id = ? ORDER BY id"),
             {orderId}))
        ids << row.toInt(QStringLiteral("id"));
    return ids;
}

QString HeldOrdersFixture::printedAtOf(qint64 orderId) {
    return db()
        .rawQuery(QStringLiteral("SELECT printed_at FROM held_orders WHERE id = ?"), {orderId})
        .first()
        .toText(QStringLiteral("printed_at"));
}
