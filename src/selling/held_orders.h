#pragma once

#include "data/models/held_order.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/table_repository.h"
#include "printing/print_result.h"
#include "selling/kitchen_round.h"

#include <QObject>
#include <QString>

#include <optional>

class Cart;
class CounterCatalogue;
class SellingPrompts;

// The orders parked to be charged later and the hand-over with the tables
// page: the order being edited, the table it is for, the count of open
// orders, and the kitchen and bar tickets. Announces `changed` when any of
// them changes, and `resumed` when an order comes into the cart.
class HeldOrders : public QObject {
    Q_OBJECT
public:
    HeldOrders(SellingPrompts& prompts, Cart& cart, CounterCatalogue& catalogue,
               QObject* parent = nullptr);

    int count() const { return count_; }
    // The count as read at a load; says nothing.
    void assignCount(int count) { count_ = count; }
    void refreshCount();
    std::optional<qint64> editingId() const { return editingId_; }
    const QString& name() const { return name_; }
    const QString& note() const { return note_; }
    std::optional<qint64> pendingTableId() const { return pendingTableId_; }

    // "Mesa " and one more than the open orders.
    QString suggestName() const;
    // The hold dialog, then the cart saved as a held order (seated at the
    // table handed over), its kitchen and bar tickets when asked, and the
    // cart emptied. A blank name, a table taken by another order or a failed
    // save say so and keep the cart.
    void hold();
    // The saved order's unsent lines as a kitchen round, the same one the
    // tables page sends: stamped sent, dishes to the kitchen and drinks to
    // the bar printer. A failure is shown, never raised.
    void sendToKitchen(qint64 orderId, const QString& name, const QString& note);
    // Empties the cart and forgets the held order being edited; the
    // customer and the pending table stay.
    void clearOrder();
    // "Anular": `clearOrder` once the cashier confirms.
    void confirmClear();
    // "Pedidos abiertos": resumes the order tapped or deletes the one the
    // cashier chose to void there.
    void openList();
    // The held order into the cart in place of what was there, being edited
    // from now on: charging it deletes it. Lines whose product is gone are
    // left out; when none is left, the cart stays as it was.
    void resume(const HeldOrder& order);
    // A new order's name handed over by the tables page.
    void takeNewOrderName();
    // The held order the tables page handed over, taken from its notifier
    // and resumed; an id without an order does nothing more.
    void openFromTables();
    // The order a sale charged, deleted; raises when that fails.
    void removeCharged(qint64 orderId);
    // Nothing edited and no table pending, for the next sale.
    void startNextSale();

Q_SIGNALS:
    void changed();
    void resumed();

private:
    void forgetEditing();
    void roundSent(const KitchenRound& round);
    // A station's answer: `done` when printed, else the preview or the error
    // under `title`.
    void stationAnswered(const PrintResult& printed, const QString& title, const QString& done);

    SellingPrompts& prompts_;
    Cart& cart_;
    CounterCatalogue& catalogue_;
    HeldOrderRepository heldRepo_;
    TableRepository tableRepo_;
    int count_ = 0;
    std::optional<qint64> editingId_;
    QString name_;
    QString note_;
    std::optional<qint64> pendingTableId_;
};
