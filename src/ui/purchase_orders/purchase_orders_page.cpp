/*
 * Runs the screen for supplier orders: the editor, the recent orders beside it and the actions on
 * a saved one. A reload reads suppliers and orders in one job and passes both to take(); a save, a
 * receipt and a deletion each lead back to reload(). Receiving is a chain of steps: confirm, read
 * which serial numbers are needed, ask for them, record the purchase, then received().
 */
#include "ui/purchase_orders/purchase_orders_page.h"

#include "auth/auth_service.h"
#include "core/money.h"
#include "data/company/database_task.h"
#include "data/finance/purchase_order_repository.h"
#include "data/people/supplier_repository.h"
#include "data/settings/business_repository.h"
#include "ui/purchase_orders/purchase_order_document.h"
#include "ui/purchase_orders/purchase_order_editor.h"
#include "ui/purchase_orders/purchase_order_tiles_card.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/remove_document.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/dialogs/serial_numbers_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/first_load_switch.h"
#include "ui/shared/pages/document_sharing.h"

#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kGap = 16;

QString subtitleOf(const PurchaseOrder& order) {
    return Money::format(order.total) + QStringLiteral("  ·  ") +
           PurchaseOrderDocument::supplierOf(order);
}

// The items are read when the document is written, not when the action is chosen. The order must
// have an id, since it is dereferenced without a check.
DocumentSharing::Write writing(const PurchaseOrder& order) {
    return DocumentSharing::writing([order](const Business& business, const QString& cashier) {
        return PurchaseOrderDocument::data(order, PurchaseOrderRepository().itemsOf(*order.id),
                                           business, cashier);
    });
}

}  // namespace

PurchaseOrdersPage::PurchaseOrdersPage(QWidget* parent)
    : DocumentPage(kGap, false, parent),
      loads_(new DatabaseTaskLine(this)),
      receives_(new DatabaseTaskLine(this)) {
    // The saved order itself is ignored here: the tiles are read again, so they and the pending
    // count come from the database together.
    editor_ = new PurchaseOrderEditor(kGap, [this](const PurchaseOrder&) { reload(); });
    addBusyBar(editor_->jobs());
    // Receipts run on their own line, which the editor's jobs don't cover, so they need a second
    // bar.
    addBusyBar(*receives_);
    addHeader(
        QStringLiteral("assignment"), QStringLiteral("Pedidos a proveedor"),
        QStringLiteral("Encargá mercadería por adelantado. Cuando llega, se convierte en compra."),
        outlinedAddProducts([this] { editor_->addItems(); }));

    tilesCard_ = new PurchaseOrderTilesCard(
        [this](const PurchaseOrder& order) { guarded(this, [&] { actions(order); }); });

    // Until the first read is back its bar stands where the tiles go.
    firstLoad_ = new FirstLoadSwitch(*loads_, tilesCard_);
    addColumns(editor_, firstLoad_);

    followModule(kModuleLabel, [this] { reload(); });
}

// Static and given its database, so the job can run it without touching the page or its widgets.
PurchaseOrdersPage::Loaded PurchaseOrdersPage::read(AppDb& db) {
    return {SupplierRepository(&db).all(),
            PurchaseOrderRepository(&db).recent(PurchaseOrderTilesCard::kShown)};
}

void PurchaseOrdersPage::reload() {
    loads_->run<Loaded>([](AppDb& db, TaskProgress&) { return read(db); },
                        [this](const Loaded& loaded) { guarded(this, [&] { take(loaded); }); },
                        [this](const QString& sentence) { loadFailed(sentence); });
}

bool PurchaseOrdersPage::loading() const {
    return loads_->busy();
}

// The tiles are filled before showContent(), so the switch never uncovers a card that still lacks
// this read's orders.
void PurchaseOrdersPage::take(const Loaded& loaded) {
    editor_->listParties(loaded.suppliers);
    orders_ = loaded.orders;
    tilesCard_->setOrders(orders_);
    firstLoad_->showContent();
}

// The tiles read before stay; with none read yet the card says why instead.
void PurchaseOrdersPage::loadFailed(const QString& sentence) {
    // Still loading means that no read has filled the card yet, so the failure takes the place of
    // the tiles. On a later failure this is skipped and only the toast appears.
    if (firstLoad_->loading()) {
        tilesCard_->showFailure(sentence);
        firstLoad_->showContent();
    }
    AppToast::error(this, sentence, QStringLiteral("No se pudieron leer los pedidos"));
}

// From here to linesCard() the calls are passed on to the editor, which holds the order being put
// together; the page keeps no copy of it.
QList<PurchaseOrderItem> PurchaseOrdersPage::items() const {
    return editor_->items();
}

void PurchaseOrdersPage::appendItems(const QList<PurchaseOrderItem>& items) {
    editor_->appendItems(items);
}

double PurchaseOrdersPage::total() const {
    return editor_->total();
}

AppComboBox* PurchaseOrdersPage::supplierBox() const {
    return editor_->partyBox();
}

QPushButton* PurchaseOrdersPage::expectedButton() const {
    return editor_->dateButton();
}

AppPrimaryButton* PurchaseOrdersPage::saveButton() const {
    return editor_->saveButton();
}

DocumentLinesCard* PurchaseOrdersPage::linesCard() const {
    return editor_->linesCard();
}

// Each choice captures its own copy of the order, so a choice doesn't depend on the caller's
// reference. Nothing runs while the choices are built; the chosen one is called at the end.
void PurchaseOrdersPage::actions(const PurchaseOrder& order) {
    QList<AppAction<std::function<void()>>> choices{
        {QStringLiteral("picture_as_pdf"), QStringLiteral("Imprimir el pedido"),
         QStringLiteral("PDF en carta o media carta"), AppColorRole::accent,
         [this, order] { print(order); }},
        {QStringLiteral("chat"), QStringLiteral("Enviar por WhatsApp"),
         QStringLiteral("Se abre el chat del proveedor con el mensaje listo"),
         AppColorRole::success, [this, order] { sendByWhatsApp(order); }},
    };
    // A received order can't be received again from here, since that would create a second
    // purchase. It can still be printed, sent or deleted.
    if (!order.isReceived())
        choices.append({QStringLiteral("inventory_2"), QStringLiteral("Recibir la mercadería"),
                        QStringLiteral("Lo convierte en compra: suma el stock y actualiza costos"),
                        AppColorRole::teal, [this, order] { receive(order); }});
    choices.append({QStringLiteral("delete"), QStringLiteral("Eliminar el pedido"),
                    QStringLiteral("No afecta inventario ni finanzas"), AppColorRole::danger,
                    [this, order] { remove(order); }});
    // The page can be destroyed while the dialog is open. The pointer then turns null, and the
    // check below keeps the chosen action from running on a page that is gone.
    const QPointer<PurchaseOrdersPage> self(this);
    const std::optional<std::function<void()>> chosen = showAppActions(
        this, order.reference, subtitleOf(order), QStringLiteral("assignment"), choices);
    if (!self || !chosen)
        return;
    (*chosen)();
}

void PurchaseOrdersPage::print(const PurchaseOrder& order) {
    DocumentSharing::print(
        this, QStringLiteral("Imprimir el pedido"), writing(order),
        {QStringLiteral("Pedido guardado y abierto"), QStringLiteral("Pedido guardado")});
}

void PurchaseOrdersPage::sendByWhatsApp(const PurchaseOrder& order) {
    DocumentSharing::sendByWhatsApp(
        this, DocumentSharing::phoneOf<SupplierRepository>(order.supplierId), writing(order),
        [order] { return PurchaseOrderDocument::message(order, BusinessRepository().get().name); });
}

// First half of receiving: it confirms and reads which serial numbers the order needs.
// receiveWith() carries on when that answer arrives, so the purchase isn't recorded yet when this
// returns.
void PurchaseOrdersPage::receive(const PurchaseOrder& order) {
    const QPointer<PurchaseOrdersPage> self(this);
    const std::optional<bool> confirmed = confirmActionDialog(
        this,
        QStringLiteral("¿Recibir ") + order.reference +
            QStringLiteral("? Se creará una compra de contado, se sumará el stock y se "
                           "actualizará el costo."),
        QStringLiteral("Recibir"));
    // No answer means the question was dismissed, and nothing has been read or written by then.
    if (!self || !confirmed)
        return;
    receives_->run<QList<SerialNeed>>(
        [id = order.id.value_or(0)](AppDb& db, TaskProgress&) {
            return PurchaseOrderRepository(&db).serialNeeds(id);
        },
        [this, order](const QList<SerialNeed>& needs) {
            guarded(this, [&] { receiveWith(order, needs); });
        },
        [this](const QString& sentence) {
            AppToast::error(this, QStringLiteral("No se pudo recibir: ") + sentence);
        });
}

void PurchaseOrdersPage::receiveWith(const PurchaseOrder& order, const QList<SerialNeed>& needs) {
    // operator[] creates the entry on the first attempt and finds it again on the next. The dialog
    // gets the stored set by reference, so numbers typed before a cancelled or refused receipt are
    // there when the order is received again.
    QHash<QString, QStringList>& serials = typedSerials_[order.id.value_or(0)];
    if (!SerialNumbersDialog::askEach(this, needs, serials))
        return;
    const std::optional<qint64> user = AuthService::instance().currentUserId();
    const QString name = AuthService::instance().currentUserName();
    // Capturing `serials` by value copies the set behind the reference, so the job has its own
    // while typedSerials_ belongs to the page. The user is read beforehand for the same reason.
    receives_->run<SavedPurchase>(
        [order, user, name, serials](AppDb& db, TaskProgress&) {
            return PurchaseOrderRepository(&db).receive(order, user, name, serials);
        },
        [this, order](const SavedPurchase& saved) { received(order, saved); },
        [this](const QString& sentence) {
            AppToast::error(this, QStringLiteral("No se pudo recibir: ") + sentence);
        });
}

void PurchaseOrdersPage::received(const PurchaseOrder& order, const SavedPurchase& saved) {
    // Only a recorded purchase drops the typed numbers. The key must be built as in receiveWith(),
    // or the entry would stay behind.
    typedSerials_.remove(order.id.value_or(0));
    reload();
    AppToast::success(this, QStringLiteral("Compra ") + saved.purchase.reference +
                                QStringLiteral(" creada (stock actualizado)"));
    // The purchase is already recorded at this point, so a warning is added to the success message
    // and doesn't replace it.
    if (!saved.warning().isEmpty())
        AppToast::warning(this, saved.warning());
}

void PurchaseOrdersPage::remove(const PurchaseOrder& order) {
    // When removeDocument() answers false the page stays as it is, with no reload and no success
    // message. The order's id must be set.
    if (!removeDocument(this, order.reference,
                        [&] { PurchaseOrderRepository().remove(*order.id); }))
        return;
    reload();
    AppToast::success(this, QStringLiteral("Pedido eliminado"));
}
