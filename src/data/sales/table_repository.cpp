/*
 * Reads and writes the dining tables and the held orders seated at them. A table row carries no
 * order: the order points at its table through `table_id`, so seating, moving and merging are
 * updates of held orders, and whether a table is occupied is looked up by query. A line's
 * `sent_at` is its kitchen state, empty until a round stamps it, and the pending counts and the
 * round number both derive from it. Archiving, seating, merging, sending, releasing and charging
 * check and write inside one transaction, on the executor it hands them.
 */
#include "data/sales/table_repository.h"

#include "core/date_time_text.h"
#include "core/money.h"
#include "core/user_error.h"
#include "data/company/activity_repository.h"
#include "data/models/row_fields.h"
#include "data/sales/document_rows.h"
#include "data/sales/fiscal_range_repository.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"
#include "db/sql_builder.h"

#include <QSet>

#include <cmath>

namespace {

const QString kTables = QStringLiteral("dining_tables");
const QString kOrders = QStringLiteral("held_orders");
const QString kItems = QStringLiteral("held_order_items");

// The highest id wins when several orders share a table, which matches `floor`, where the last row
// of a table prevails. Callers inside a transaction pass its executor, so the answer belongs to
// the same unit of work as the write that relies on it.
std::optional<qint64> orderAt(AppExec& exec, qint64 tableId) {
    const Rows rows = exec.rawQuery(
        QStringLiteral("SELECT id FROM held_orders WHERE table_id = ? ORDER BY id DESC LIMIT 1"),
        {tableId});
    return rows.isEmpty() ? std::nullopt
                          : RowFields::optionalId(rows.first(), QStringLiteral("id"));
}

// One argument per id, to be bound against `SqlBuilder::placeholders` sized from the same list; a
// different list would leave placeholders and arguments out of step.
QVariantList idArgs(const QList<qint64>& ids) {
    QVariantList args;
    for (const qint64 id : ids)
        args << id;
    return args;
}

// The unsent lines of the order with their ids, each with its product's
// `skip_kitchen` (0 when the product is gone).
Rows pendingRows(AppExec& exec, qint64 orderId) {
    // The left join keeps a line whose product is gone; an inner join would drop it from both the
    // preview and the round that is sent.
    return exec.rawQuery(
        QStringLiteral("SELECT i.id, i.name, i.qty, i.note, COALESCE(p.skip_kitchen, 0) AS "
                       "skip_kitchen FROM held_order_items i LEFT JOIN products p ON p.id = "
                       "i.product_id WHERE i.order_id = ? AND i.sent_at = '' ORDER BY i.id"),
        {orderId});
}

// An order and those of its lines that were chosen, as they stand now.
struct ChosenLines {
    HeldOrder order;
    QList<HeldItem> lines;
};

// Filters the order's own lines, so the result follows the order's sequence and not that of
// `lineIds`, and a repeated id yields its line once. Ids that are not on the order are skipped in
// silence: it throws when none is left, so a caller that needs them all has to compare counts, as
// `chargePart` does.
ChosenLines chosenOn(AppExec& exec, qint64 orderId, const QList<qint64>& lineIds) {
    const std::optional<HeldOrder> order = HeldOrderRepository(&exec).byId(orderId);
    if (!order)
        throw UserError(QStringLiteral("Ese pedido ya no existe."));
    const QSet<qint64> wanted(lineIds.begin(), lineIds.end());
    ChosenLines chosen{*order, {}};
    for (const HeldItem& item : order->items) {
        // Lines without an id are left out here, which is what lets `chargePart` dereference
        // `line.id` unchecked.
        if (item.id && wanted.contains(*item.id))
            chosen.lines << item;
    }
    if (chosen.lines.isEmpty())
        throw UserError(QStringLiteral("Esas líneas ya no están en la mesa."));
    return chosen;
}

// `remaining` is the count of lines left after the charge. With 5 lines and 2 charged it is 3 and
// the text ends in "(3 líneas pendientes)"; 1 gives the singular, and 0 the wording for a settled
// order.
QString chargeDescription(const QString& orderName, qsizetype remaining) {
    if (remaining == 0)
        return QStringLiteral("Cobró el resto de ") + orderName;
    const QString s = remaining == 1 ? QString() : QStringLiteral("s");
    return QStringLiteral("Cobró parte de ") + orderName + QStringLiteral(" (") +
           QString::number(remaining) + QStringLiteral(" línea") + s +
           QStringLiteral(" pendiente") + s + u')';
}

}  // namespace

QList<DiningTable> TableRepository::all(bool includeInactive) const {
    const QString where = includeInactive ? QString() : QStringLiteral(" WHERE active = 1");
    return RowFields::mapAll<DiningTable>(
        db().rawQuery(QStringLiteral("SELECT * FROM dining_tables") + where +
                      QStringLiteral(" ORDER BY sort, id")));
}

std::optional<DiningTable> TableRepository::byId(qint64 id) const {
    return DocumentRows::byId<DiningTable>(db(), kTables, id);
}

// Archived tables count too, so a new one lands after them as well. With no tables COALESCE gives
// 0 and the first position is 10; with a highest of 40 the next is 50.
int TableRepository::nextSort() const {
    return static_cast<int>(RowFields::firstInteger(db().rawQuery(
               QStringLiteral("SELECT COALESCE(MAX(sort), 0) AS s FROM dining_tables")))) +
           kSortStep;
}

DiningTable TableRepository::create(const DiningTable& table) const {
    if (table.name.trimmed().isEmpty())
        throw UserError(QStringLiteral("La mesa necesita un nombre o un número."));
    DiningTable stored = table;
    // A sort of 0 stands for "not placed yet" and sends the table to the end; any other value is
    // kept as given.
    if (stored.sort == 0)
        stored.sort = nextSort();
    const qint64 id = db().insert(kTables, stored.toMap());
    return *byId(id);
}

int TableRepository::createRange(int from, int to, const QString& zone,
                                 const QString& prefix) const {
    if (to < from)
        throw UserError(QStringLiteral("El rango está al revés."));
    // Names are compared in lower case, so an existing "mesa 4" keeps "Mesa 4" from being created.
    // The set needs no additions in the loop, since each number gives a different name.
    QSet<QString> taken;
    for (const DiningTable& table : all(true))
        taken << table.name.toLower();
    // Read once and advanced by hand, and just for tables really created, so skipped numbers leave
    // no gap. With the last table at 40 and "Mesa 2" taken, the range 1 to 3 puts "Mesa 1" at 50
    // and "Mesa 3" at 60.
    int position = nextSort();
    int created = 0;
    for (int n = from; n <= to; ++n) {
        // With an empty prefix, trimming turns " 4" into "4".
        const QString name = QString(prefix + u' ' + QString::number(n)).trimmed();
        if (taken.contains(name.toLower()))
            continue;
        DiningTable table;
        table.name = name;
        table.zone = zone;
        table.sort = position;
        create(table);
        position += kSortStep;
        ++created;
    }
    return created;
}

void TableRepository::update(const DiningTable& table) const {
    db().update(kTables, table.toMap(), QStringLiteral("id = ?"), {RowFields::idValue(table.id)});
}

// The row stays, with `active` off: it leaves the floor, yet `createRange` still finds its name
// taken.
void TableRepository::archive(qint64 id) const {
    inTransaction(db(), [&](AppExec& exec) {
        if (orderAt(exec, id))
            throw UserError(QStringLiteral("Esa mesa está ocupada. Cobrala primero."));
        exec.update(kTables, {{QStringLiteral("active"), RowFields::flagValue(false)}},
                    QStringLiteral("id = ?"), {id});
    });
}

// Orders are summed in the subquery before they meet the tables, so their lines do not multiply
// the table rows. A discount is per line, not per unit: 2 at 50 with a discount of 10 adds 90.
QList<TableState> TableRepository::floor() const {
    // Each active table with its orders summed in one statement; a table with
    // several orders comes once per order, its newest last.
    const Rows rows = db().rawQuery(QStringLiteral(
        "SELECT t.*, o.id AS order_id, o.created_at, o.user_name, o.total, o.pendientes "
        "FROM dining_tables t LEFT JOIN ("
        "SELECT o.id, o.table_id, o.created_at, o.user_name, "
        "COALESCE(SUM(i.qty * i.price - i.discount), 0) AS total, "
        "COALESCE(SUM(CASE WHEN i.id IS NOT NULL AND i.sent_at = '' THEN 1 ELSE 0 END), 0) "
        "AS pendientes "
        "FROM held_orders o LEFT JOIN held_order_items i ON i.order_id = o.id "
        "WHERE o.table_id IS NOT NULL GROUP BY o.id) o ON o.table_id = t.id "
        "WHERE t.active = 1 ORDER BY t.sort, t.id, o.id"));
    QList<TableState> states;
    for (const Row& row : rows) {
        const DiningTable table = DiningTable::fromMap(row);
        // The query sorts by table and then by order, so rows of one table are adjacent and
        // comparing with the last state is enough to tell a new table.
        if (states.isEmpty() || states.last().table.id != table.id) {
            TableState fresh;
            fresh.table = table;
            states << fresh;
        }
        const std::optional<qint64> orderId =
            RowFields::optionalId(row, QStringLiteral("order_id"));
        // The left join gives a free table one row with a null order; its state keeps the
        // defaults.
        if (!orderId)
            continue;
        TableState& state = states.last();
        // Assigned, not added: for a table with orders 7 and 9 the values of 9 replace those of 7,
        // the same order that `orderOf` returns.
        state.orderId = orderId;
        state.total = row.toDouble(QStringLiteral("total"));
        state.pendientes = static_cast<int>(row.toInt(QStringLiteral("pendientes")));
        state.createdAt = RowFields::optionalMoment(row, QStringLiteral("created_at"));
        state.userName = RowFields::text(row, QStringLiteral("user_name"));
    }
    return states;
}

std::optional<qint64> TableRepository::orderOf(qint64 tableId) const {
    return orderAt(db(), tableId);
}

void TableRepository::assignTable(qint64 orderId, qint64 tableId) const {
    inTransaction(db(), [&](AppExec& exec) {
        const std::optional<qint64> seated = orderAt(exec, tableId);
        // Finding the order itself at the table is no conflict, so seating it again where it sits
        // passes. Its previous table becomes free by the same update, as `table_id` is the sole
        // link.
        if (seated && *seated != orderId)
            throw UserError(QStringLiteral("Esa mesa ya tiene un pedido abierto."));
        exec.update(kOrders, {{QStringLiteral("table_id"), tableId}}, QStringLiteral("id = ?"),
                    {orderId});
    });
}

QList<PendingLine> TableRepository::pendingRound(qint64 orderId) const {
    return RowFields::mapAll<PendingLine>(pendingRows(db(), orderId));
}

QList<PendingLine> TableRepository::sendRound(qint64 orderId) const {
    return inTransaction(db(), [&](AppExec& exec) {
        const Rows pending = pendingRows(exec, orderId);
        // Nothing is written for an empty round, so `printed_at` keeps the time of the last real
        // one.
        if (pending.isEmpty())
            return QList<PendingLine>();
        // Exactly the lines read: one added meanwhile waits for the next round.
        QList<qint64> ids;
        for (const Row& row : pending)
            ids << row.toInt(QStringLiteral("id"));
        // One time for the whole round, taken once: `roundNumber` counts distinct times, so
        // stamping line by line could make one round look like several.
        const QString now = DateTimeText::isoLocalNow();
        exec.rawUpdate(QStringLiteral("UPDATE held_order_items SET sent_at = ? WHERE sent_at = '' "
                                      "AND id IN (") +
                           SqlBuilder::placeholders(ids.size()) + u')',
                       QVariantList{now} + idArgs(ids));
        exec.update(kOrders, {{QStringLiteral("printed_at"), now}}, QStringLiteral("id = ?"),
                    {orderId});
        return RowFields::mapAll<PendingLine>(pending);
    });
}

// Lines stamped 12:00, 12:00 and 12:30 give 2, and an order with nothing sent gives 0. Asked after
// `sendRound`, the count includes the round just sent.
int TableRepository::roundNumber(qint64 orderId) const {
    return static_cast<int>(RowFields::firstInteger(
        db().rawQuery(QStringLiteral("SELECT COUNT(DISTINCT sent_at) AS n FROM held_order_items "
                                     "WHERE order_id = ? AND sent_at != ''"),
                      {orderId})));
}

void TableRepository::mergeTables(qint64 fromTableId, qint64 toTableId) const {
    // Without this, both lookups would find the same order, and the removal at the end would
    // delete it.
    if (fromTableId == toTableId)
        return;
    inTransaction(db(), [&](AppExec& exec) {
        const std::optional<qint64> fromOrder = orderAt(exec, fromTableId);
        if (!fromOrder)
            throw UserError(QStringLiteral("Esa mesa no tiene nada."));
        const std::optional<qint64> toOrder = orderAt(exec, toTableId);
        if (!toOrder) {
            // A free target takes the order whole: its id, lines and customer stay as they are.
            exec.update(kOrders, {{QStringLiteral("table_id"), toTableId}},
                        QStringLiteral("id = ?"), {*fromOrder});
            return;
        }
        // Moved lines keep their sent time: what went to the kitchen does not go again.
        exec.update(kItems, {{QStringLiteral("order_id"), *toOrder}},
                    QStringLiteral("order_id = ?"), {*fromOrder});
        // The lines have to be moved before this, while they can still be found by the old order's
        // id. The target's order keeps its own customer and name.
        exec.remove(kOrders, QStringLiteral("id = ?"), {*fromOrder});
    });
}

bool TableRepository::release(qint64 orderId, const QString& tableName,
                              const QString& userName) const {
    return inTransaction(db(), [&](AppExec& exec) {
        // Read before the deletion, as the log needs the total. GROUP BY makes a missing order
        // return no row, where a bare aggregate would return one with 0; an order without lines
        // still returns its row, with a total of 0.
        const Rows found = exec.rawQuery(
            QStringLiteral("SELECT o.id, COALESCE(SUM(i.qty * i.price - i.discount), 0) AS total "
                           "FROM held_orders o LEFT JOIN held_order_items i ON i.order_id = o.id "
                           "WHERE o.id = ? GROUP BY o.id"),
            {orderId});
        if (found.isEmpty())
            return false;
        exec.remove(kItems, QStringLiteral("order_id = ?"), {orderId});
        exec.remove(kOrders, QStringLiteral("id = ?"), {orderId});
        ActivityRepository::logOnceSaved(
            exec,
            QStringLiteral("Liberó ") + tableName + QStringLiteral(" sin cobrar (pedido de ") +
                Money::plain(found.first().toDouble(QStringLiteral("total"))) + u')',
            QStringLiteral("sale_void"), {}, userName);
        return true;
    });
}

QList<double> TableRepository::splitEvenly(int parts, double amount) {
    // Checked before the division by `parts` below.
    if (parts <= 0)
        throw UserError(QStringLiteral("Entre cuántos no puede ser cero."));
    // Whole cents keep the parts adding up to the amount. Rounding matters after the product: 0.29
    // * 100 is slightly under 29 in a double, and truncating would lose a cent.
    const qint64 cents = std::llround(Money::roundCents(amount) * 100);
    const qint64 base = cents / parts;
    // The cents left over, fewer than `parts`, go one each to the first parts. 100.00 in 3 is
    // 10000 cents: base 3333, extra 1, so 33.34, 33.33 and 33.33.
    const qint64 extra = cents - parts * base;
    QList<double> amounts;
    for (int i = 0; i < parts; ++i)
        amounts << double(i < extra ? base + 1 : base) / 100;
    return amounts;
}

Sale TableRepository::chargePart(const QList<qint64>& lineIds, qint64 orderId,
                                 const QString& userName) const {
    if (lineIds.isEmpty())
        throw UserError(QStringLiteral("No se eligió nada para cobrar."));
    // A first reading outside the transaction, kept as the reference for the count check inside
    // it. It also rejects a stale choice before an invoice number is requested.
    const ChosenLines read = chosenOn(db(), orderId, lineIds);
    SaleOptions options;
    if (BusinessRepository(&db()).get().sarConfigured())
        options.caiNumber = FiscalRangeRepository(&db()).nextInvoice().number;
    options.userName = userName;
    options.logActivity = false;
    // Declared out here because the transaction fills it and the log text needs it afterwards.
    ChosenLines charged;
    const Sale sale = inTransaction(db(), [&](AppExec& exec) {
        // Another register may have charged, moved or rewritten these lines since.
        charged = chosenOn(exec, orderId, lineIds);
        // `chosenOn` drops vanished lines without a word, so the counts reveal them: 3 read before
        // and 2 now stops the charge instead of billing less than was shown.
        if (charged.lines.size() != read.lines.size())
            throw UserError(QStringLiteral("Esas líneas ya no están en la mesa."));
        options.note = QStringLiteral("Parte de ") + charged.order.name;
        QList<SaleItem> items;
        QList<qint64> ids;
        for (const HeldItem& line : charged.lines) {
            items << line.toSaleItem();
            ids << *line.id;
        }
        // Built on the transaction's executor, so the sale and the removal of its lines belong to
        // one transaction and the lines cannot stay chargeable beside a saved sale.
        const Sale created = SaleRepository(&exec).create(charged.order.customerId, items, options);
        exec.remove(kItems, QStringLiteral("id IN (") + SqlBuilder::placeholders(ids.size()) + u')',
                    idArgs(ids));
        // `charged.order` was read before the removal, so equal counts mean that no line is left.
        if (charged.lines.size() == charged.order.lineCount())
            exec.remove(kOrders, QStringLiteral("id = ?"), {orderId});
        return created;
    });
    // Logged after the transaction has returned: an exception inside it skips these entries, so a
    // failed charge is not recorded as made.
    SaleRepository::logCreated(sale, userName);
    ActivityRepository::log(
        chargeDescription(charged.order.name, charged.order.lineCount() - charged.lines.size()),
        QStringLiteral("sale"), sale.reference, userName);
    return sale;
}
