/*
 * Moves the sale on screen into stored held orders and back. `hold` saves the cart's lines, seats
 * the order at the pending table, sends its kitchen and bar round if asked, and then empties the
 * cart; `resume` fills the cart from an order and remembers its id, which the next `hold` passes
 * to the save. A new order's name and table, or the id of an order to open, arrive through
 * notifiers that are emptied once read. Dialogs may outlast this object, so the members are used
 * after one only once a QPointer shows it is still there.
 */
#include "selling/held_orders.h"

#include "auth/auth_service.h"
#include "core/module_notifiers.h"
#include "data/company/local_db.h"
#include "data/settings/print_settings.h"
#include "db/error_sentence.h"
#include "selling/cart.h"
#include "selling/counter_catalogue.h"
#include "selling/held_order_cart.h"
#include "selling/kitchen_round_sender.h"
#include "selling/selling_prompts.h"

#include <QPointer>

#include <utility>

// The prompts, cart and catalogue are kept as references, so they must outlive this object.
HeldOrders::HeldOrders(SellingPrompts& prompts, Cart& cart, CounterCatalogue& catalogue,
                       QObject* parent)
    : QObject(parent), prompts_(prompts), cart_(cart), catalogue_(catalogue) {}

void HeldOrders::refreshCount() {
    count_ = heldRepo_.count();
    Q_EMIT changed();
}

// Works from the count as last read, without a new query: with `count_` at 4 the suggestion is
// "Mesa 5".
QString HeldOrders::suggestName() const {
    return QStringLiteral("Mesa ") + QString::number(count_ + 1);
}

void HeldOrders::hold() {
    if (cart_.isEmpty())
        return;
    SellingPrompts::HoldForm start;
    start.name = name_.isEmpty() ? suggestName() : name_;
    start.note = note_;
    // Only the starting state of the choice: on when a kitchen printer is set or there is a bar.
    // What the cashier leaves in the form decides.
    start.sendTicket = !PrintSettings::printerKitchen.isEmpty() || PrintSettings::hasBar();
    // This object may be destroyed while the dialog is open. The pointer is then null, and no
    // member may be touched on the way out.
    const QPointer<HeldOrders> alive(this);
    const std::optional<SellingPrompts::HoldForm> form =
        prompts_.holdOrder(start, editingId_.has_value());
    if (!alive || !form)
        return;
    const QString name = form->name.trimmed();
    if (name.isEmpty()) {
        prompts_.errorToast(QStringLiteral("Ponéle un nombre al pedido"));
        return;
    }
    const QString note = form->note.trimmed();
    // Checked before saving: an order saved for a table someone else took
    // would be left without it.
    if (pendingTableId_) {
        const std::optional<qint64> seated = tableRepo_.orderOf(*pendingTableId_);
        // The order being edited may keep its own table: with order 7 seated there, editing 7
        // passes and editing 8 is refused. A new order has no id, so it differs from whatever
        // order is seated.
        if (seated && seated != editingId_) {
            prompts_.errorToast(QStringLiteral("Esa mesa ya tiene un pedido abierto."));
            return;
        }
    }
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    HeldOrderRepository::SaveOptions options;
    options.id = editingId_;
    options.note = note;
    // The default customer is not stored, so an order held for it has no customer id.
    const std::optional<Customer>& customer = cart_.customer();
    if (customer && !customer->isDefault)
        options.customerId = customer->id;
    options.userId = user ? user->id : std::nullopt;
    qint64 orderId = 0;
    // A failed save returns before anything is cleared, so the cart, the name and the pending
    // table are all there for another try.
    try {
        orderId = heldRepo_.save(HeldOrderCart::itemsOf(cart_.lines()), name,
                                 user ? user->name : QString(), options);
    } catch (const std::exception&) {
        prompts_.errorToast(errorSentence(std::current_exception()));
        return;
    }
    // The exchange empties the pending table before the assignment is tried, so a failure here
    // cannot seat the next order at this table.
    if (const std::optional<qint64> table = std::exchange(pendingTableId_, std::nullopt)) {
        try {
            tableRepo_.assignTable(orderId, *table);
        } catch (const std::exception&) {
            // The order is saved: it stays, and the cashier seats it from the tables page.
            prompts_.errorToast(QStringLiteral("Pedido guardado sin mesa: ") +
                                errorSentence(std::current_exception()));
        }
    }
    // Has to follow the save, because the round is read from the stored order by its id and not
    // from the cart.
    if (form->sendTicket)
        sendToKitchen(orderId, name, note);
    clearOrder();
    refreshCount();
    if (alive)
        prompts_.successToast(QStringLiteral("Pedido \"") + name + QStringLiteral("\" guardado"));
}

// `sent` only says whether the order had new lines; how the printing went arrives later in
// `roundSent`. Passing `this` as the caller ties that callback to this object's life.
void HeldOrders::sendToKitchen(qint64 orderId, const QString& name, const QString& note) {
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    const KitchenRoundSender::Ticket ticket{name, user ? user->name : QString(), note};
    bool sent = false;
    try {
        sent = KitchenRoundSender::send(orderId, ticket, this,
                                        [this](const KitchenRound& round) { roundSent(round); });
    } catch (const std::exception&) {
        prompts_.titledToast(SellingPrompts::Tone::error, QStringLiteral("Comanda"),
                             errorSentence(std::current_exception()));
        return;
    }
    if (!sent)
        prompts_.infoToast(QStringLiteral("No hay nada nuevo para la cocina."));
}

void HeldOrders::roundSent(const KitchenRound& round) {
    // The stations are judged apart, so one round can show a success for the kitchen and an error
    // for the bar.
    if (round.kitchen)
        stationAnswered(*round.kitchen, QStringLiteral("Comanda"),
                        QStringLiteral("Comanda enviada a cocina"));
    if (round.bar)
        stationAnswered(*round.bar, QStringLiteral("Barra"),
                        QStringLiteral("Bebidas enviadas a la barra"));
}

void HeldOrders::stationAnswered(const PrintResult& printed, const QString& title,
                                 const QString& done) {
    // Only the first case that holds is shown. A result that is not printed and has neither
    // preview nor error shows nothing.
    if (printed.printed)
        prompts_.infoToast(done);
    else if (printed.preview)
        prompts_.ticketPreview(*printed.preview, {});
    else if (printed.error)
        // The lines are stamped sent: sending them again would not print them.
        prompts_.titledToast(
            SellingPrompts::Tone::error, title,
            *printed.error + QStringLiteral(" La comanda ya quedó como mandada: pasala a mano."));
}

// Emits nothing and leaves the pending table alone, so the caller has to emit `changed` itself.
void HeldOrders::forgetEditing() {
    editingId_.reset();
    name_.clear();
    note_.clear();
}

void HeldOrders::clearOrder() {
    forgetEditing();
    cart_.clear();
    Q_EMIT changed();
}

void HeldOrders::confirmClear() {
    const QPointer<HeldOrders> alive(this);
    const bool confirmed = prompts_.confirmAction(
        QStringLiteral("Se va a borrar todo lo que lleva este pedido. ¿Seguir?"),
        QStringLiteral("Anular el pedido"));
    if (alive && confirmed)
        clearOrder();
}

void HeldOrders::openList() {
    const QList<HeldOrder> orders = heldRepo_.all();
    if (orders.isEmpty()) {
        prompts_.infoToast(
            QStringLiteral("No hay pedidos abiertos. Armá uno y tocá \"Guardar pedido\"."));
        return;
    }
    const QPointer<HeldOrders> alive(this);
    const std::optional<SellingPrompts::HeldOrderChoice> choice = prompts_.heldOrders(orders);
    if (!alive || !choice)
        return;
    if (choice->kind == SellingPrompts::HeldOrderChoice::Kind::resume) {
        resume(choice->order);
        return;
    }
    // Every choice other than resuming deletes the order.
    if (choice->order.id)
        heldRepo_.remove(*choice->order.id);
    refreshCount();
}

void HeldOrders::resume(const HeldOrder& order) {
    // The lines are built before any member changes, so an order with no products left returns
    // with the cart and the edited order untouched.
    QList<CartLine> lines =
        HeldOrderCart::linesOf(order, catalogue_, LocalDb::instance().database());
    if (lines.isEmpty()) {
        prompts_.errorToast(
            QStringLiteral("Los productos de ese pedido ya no están en el catálogo."));
        return;
    }
    editingId_ = order.id;
    name_ = order.name;
    note_ = order.note;
    // Both signals go out before the cart is replaced: a directly connected slot sees the new id
    // and name but still the old lines.
    Q_EMIT changed();
    Q_EMIT resumed();
    cart_.replace(std::move(lines), order.customerId);
    prompts_.infoToast(QStringLiteral("Pedido \"") + order.name +
                       QStringLiteral("\" en pantalla · ya podés cobrarlo"));
}

void HeldOrders::takeNewOrderName() {
    const std::optional<QString> name = kNewOrderName().value();
    if (!name)
        return;
    kNewOrderName().set(std::nullopt);
    name_ = *name;
    // Read only along with a name: without one, the function has already returned and the table's
    // notifier keeps its value. A name that comes without a table clears an earlier pending table.
    pendingTableId_ = kPendingTableId().value();
    kPendingTableId().set(std::nullopt);
    Q_EMIT changed();
}

void HeldOrders::openFromTables() {
    const std::optional<qint64> id = kOpenHeldOrder().value();
    if (!id)
        return;
    // Taken before it is read, so an order that cannot be opened is not tried again.
    kOpenHeldOrder().set(std::nullopt);
    if (const std::optional<HeldOrder> order = heldRepo_.byId(*id))
        resume(*order);
}

// Unlike `refreshCount`, this updates the count without emitting `changed`. If the removal raises,
// the count stays as it was.
void HeldOrders::removeCharged(qint64 orderId) {
    heldRepo_.remove(orderId);
    count_ = heldRepo_.count();
}

// Differs from `clearOrder` in dropping the pending table too and in leaving the cart alone.
void HeldOrders::startNextSale() {
    forgetEditing();
    pendingTableId_.reset();
    Q_EMIT changed();
}
