#pragma once

#include "data/models/dining_table.h"
#include "data/models/pending_line.h"
#include "data/models/sale.h"
#include "data/models/table_state.h"
#include "data/repository.h"

#include <QList>
#include <QString>

#include <optional>

// The dining tables of restaurant mode and everything done to a table's
// order: the floor, seating, kitchen rounds, joining tables, splitting the
// bill and charging part of the lines. A table's order is a held order whose
// `table_id` names it.
class TableRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr int kSortStep = 10;

    // Ordered by position, then id.
    QList<DiningTable> all(bool includeInactive = false) const;
    std::optional<DiningTable> byId(qint64 id) const;
    // The stored table. Throws UserError for a table without a name.
    DiningTable create(const DiningTable& table) const;
    // "<prefix> <n>" for every n from `from` to `to` whose name no table has
    // yet, archived ones included, 10 positions apart after the last one.
    // Returns how many were created.
    int createRange(int from, int to, const QString& zone,
                    const QString& prefix = QStringLiteral("Mesa")) const;
    void update(const DiningTable& table) const;
    // Only a free table.
    void archive(qint64 id) const;

    // One state per active table, in the order of `all`.
    QList<TableState> floor() const;
    // The table's open order (the newest should there be several).
    std::optional<qint64> orderOf(qint64 tableId) const;
    // Seats the order at the table, or moves it there, unless another order sits there.
    void assignTable(qint64 orderId, qint64 tableId) const;

    // The order's lines not yet sent to the kitchen, in line order.
    QList<PendingLine> pendingRound(qint64 orderId) const;
    // Marks the pending lines sent, all with one time, and returns them.
    QList<PendingLine> sendRound(qint64 orderId) const;
    int roundNumber(qint64 orderId) const;

    // Moves the order of one table to the other: whole to a free table, its
    // lines into the order of an occupied one.
    void mergeTables(qint64 fromTableId, qint64 toTableId) const;

    // The amount to the cent in equal parts, the first ones carrying the odd cents.
    static QList<double> splitEvenly(int parts, double amount);

    // Deletes the order with its lines, uncharged, and logs what was dropped
    // under the user's name. False when the order was already gone.
    bool release(qint64 orderId, const QString& tableName, const QString& userName) const;

    // Charges the chosen lines as a sale paid in cash and takes them off the
    // order; the order ends with its last line.
    Sale chargePart(const QList<qint64>& lineIds, qint64 orderId, const QString& userName) const;

private:
    int nextSort() const;
};
