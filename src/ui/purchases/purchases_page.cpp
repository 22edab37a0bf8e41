/*
 * Runs the purchase form: the cards report edits through signals, the page writes them into
 * entry_, and the cards are then refreshed from it. Registering passes a few checks, copies the
 * entry into a database job, and ends in registered() or registrationFailed(). entry_.saving marks
 * the time in between, when the form is locked. Once the purchase is stored, later trouble is
 * shown as a warning and not as a failed registration.
 */
#include "ui/purchases/purchases_page.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "data/catalogue/product_repository.h"
#include "data/company/database_task.h"
#include "data/finance/purchase_repository.h"
#include "data/people/supplier_repository.h"
#include "db/error_sentence.h"
#include "ui/purchases/purchase_cost_jump_dialog.h"
#include "ui/purchases/purchase_items_card.h"
#include "ui/purchases/purchase_payment_card.h"
#include "ui/purchases/purchase_recent_card.h"
#include "ui/purchases/purchase_supplier_card.h"
#include "ui/purchases/purchase_supplier_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/dialogs/serial_numbers_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/box_layouts.h"

#include <QBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kGap = 16;

// How the recipe refresh's warning begins; the page names the purchase in its place.
const QString kStoredBut = QStringLiteral("La compra quedó registrada, pero ");

// Cuts the shared opening so that it is not said twice: "La compra quedó registrada, pero X"
// becomes "X". A text that begins otherwise, or an empty one, passes unchanged.
QString afterStored(const QString& warning) {
    return warning.startsWith(kStoredBut) ? warning.mid(kStoredBut.size()) : warning;
}

// Writes the raised sale prices in the order they were raised. Each is tried
// even when one before it failed; the first failure is the one named.
QString writePrices(AppExec& exec, const QList<std::pair<QString, double>>& prices,
                    const QString& userName) {
    QString failure;
    const ProductRepository products(&exec);
    for (const auto& [code, price] : prices) {
        try {
            products.setPrice(code, price, userName);
        } catch (...) {
            if (failure.isEmpty())
                failure = QStringLiteral("no se pudo cambiar el precio de venta de ") + code +
                          QStringLiteral(": ") + errorSentence(std::current_exception());
        }
    }
    // Empty means that each price was written.
    return failure;
}

}  // namespace

PurchasesPage::PurchasesPage(QWidget* parent)
    : DocumentPage(kGap, false, parent), saves_(new DatabaseTaskLine(this)) {
    addBusyBar(*saves_);
    // Creates formColumn_ and recentCard_, so it has to run before addColumns places them.
    buildCards();
    addProducts_ = outlinedAddProducts([this] { itemsCard_->addProducts(); });
    addHeader(QStringLiteral("local_shipping"), QStringLiteral("Compras"),
              QStringLiteral("Registrá la mercadería que entra y a quién se la comprás."),
              addProducts_);

    addColumns(formColumn_, recentCard_);

    followModule(kModuleLabel, [this] { reload(); });
    // Draws the first state. It uses the cards and addProducts_, so they must all exist by now.
    paymentChanged();
}

void PurchasesPage::buildCards() {
    supplierCard_ = new PurchaseSupplierCard;
    connect(supplierCard_, &PurchaseSupplierCard::supplierChosen, this,
            [this](std::optional<qint64> id) { entry_.supplierId = id; });
    connect(supplierCard_, &PurchaseSupplierCard::newSupplierRequested, this,
            [this] { guarded(this, [this] { newSupplier(); }); });

    // This card and the payment card are built on the page's entry_, and their refresh() takes no
    // arguments. A handler therefore writes to entry_ first and refreshes afterwards.
    itemsCard_ = new PurchaseItemsCard(entry_);
    connect(itemsCard_, &PurchaseItemsCard::changed, this, [this] { paymentChanged(); });
    connect(itemsCard_, &PurchaseItemsCard::serialsRequested, this,
            [this](int index) { guarded(this, [&] { pickSerials(index); }); });

    paymentCard_ = new PurchasePaymentCard(entry_);
    connect(paymentCard_, &PurchasePaymentCard::creditChosen, this, [this](bool credit) {
        entry_.setCredit(credit);
        paymentChanged();
    });
    // Freight and the paid amount are kept as the text typed, so a half-written number is not
    // changed under the user's cursor.
    connect(paymentCard_, &PurchasePaymentCard::freightEdited, this, [this](const QString& text) {
        entry_.freightText = text;
        paymentChanged();
    });
    connect(paymentCard_, &PurchasePaymentCard::paidEdited, this, [this](const QString& text) {
        entry_.paidText = text;
        paymentChanged();
    });
    connect(paymentCard_, &PurchasePaymentCard::dueRequested, this,
            [this] { guarded(this, [this] { pickDue(); }); });
    connect(paymentCard_, &PurchasePaymentCard::registerRequested, this,
            [this] { guarded(this, [this] { registerPurchase(); }); });

    recentCard_ = new PurchaseRecentCard;

    formColumn_ = new QWidget;
    auto* form = columnLayout(formColumn_, kGap);
    form->addWidget(supplierCard_);
    form->addWidget(itemsCard_);
    form->addWidget(paymentCard_);
}

// The typed lines and payment are left alone. The one thing that can change in the entry is the
// supplier link, which loadSuppliers() drops when the supplier is gone.
void PurchasesPage::reload() {
    loadRecent();
    loadSuppliers();
}

// A short read of the latest rows; a failure keeps what the card shows.
void PurchasesPage::loadRecent() {
    try {
        recentCard_->setPurchases(PurchaseRepository().recentDetailed());
    } catch (...) {
    }
}

void PurchasesPage::loadSuppliers() {
    try {
        suppliers_ = SupplierRepository().all();
    } catch (...) {
        // Leaves before the check below, so a failed read neither empties the list nor unlinks the
        // chosen supplier.
        return;
    }
    // A supplier deleted elsewhere is no longer offered, nor linked to the purchase.
    const bool listed =
        std::any_of(suppliers_.cbegin(), suppliers_.cend(),
                    [this](const Supplier& s) { return s.id == entry_.supplierId; });
    if (!listed)
        entry_.supplierId.reset();
    supplierCard_->setSuppliers(suppliers_, entry_.supplierId);
}

void PurchasesPage::redraw() {
    itemsCard_->refresh();
    paymentChanged();
}

// Serves every change that touches totals, payment or saving, not just the payment. It also locks
// and unlocks the form, so it must follow each write to entry_.saving.
void PurchasesPage::paymentChanged() {
    paymentCard_->refresh();
    // What is added while a purchase is stored would go with the reset that follows.
    addProducts_->setEnabled(!entry_.saving);
    itemsCard_->setEnabled(!entry_.saving);
    supplierCard_->setEnabled(!entry_.saving);
}

void PurchasesPage::newSupplier() {
    const std::optional<Supplier> typed = PurchaseSupplierDialog::ask(this);
    if (!typed)
        return;
    qint64 id = 0;
    try {
        id = SupplierRepository().create(*typed);
    } catch (...) {
        AppToast::error(this, errorSentence(std::current_exception()),
                        QStringLiteral("No se pudo guardar el proveedor"));
        return;
    }
    // Set before loadSuppliers(), which looks for this id in the fresh list and selects it in the
    // box.
    entry_.supplierId = id;
    loadSuppliers();
    AppToast::success(this,
                      QStringLiteral("Proveedor \"") + typed->name + QStringLiteral("\" creado"));
}

void PurchasesPage::pickSerials(int index) {
    if (index < 0 || index >= entry_.items().size())
        return;
    const PurchaseItem& line = entry_.items().at(index);
    const std::optional<QStringList> numbers =
        SerialNumbersDialog::ask(this, line.name, PurchaseEntry::serialsNeeded(line), line.serials);
    // Closing without an answer keeps the serials the line had.
    if (!numbers)
        return;
    entry_.setSerials(index, *numbers);
    redraw();
}

void PurchasesPage::pickDue() {
    // Read once, so the opening date and both limits rest on the same day even if midnight passes
    // meanwhile.
    const QDate today = Clock::today();
    const std::optional<QDate> picked =
        pickDate(this, entry_.dueOpening(today), PurchaseEntry::dueFirst(today),
                 PurchaseEntry::dueLast(today));
    if (!picked)
        return;
    entry_.due = *picked;
    paymentChanged();
}

// Goes through its checks in order, and each one can end the attempt with the entry still unsaved.
// An empty purchase, or a second request while one is being stored, is ignored without a message.
void PurchasesPage::registerPurchase() {
    if (entry_.isEmpty() || entry_.saving)
        return;
    if (const std::optional<PurchaseEntry::MissingSerials> missing = entry_.firstMissingSerials()) {
        AppToast::warning(this, missing->text, missing->title);
        // Registration does not resume after the serials are entered; the user asks for it again.
        // With two lines incomplete, the first attempt opens the first line and the next attempt
        // opens the second.
        pickSerials(missing->index);
        return;
    }
    const QList<SaltosDeCosto::Salto> jumps = entry_.costJumps();
    // The question appears only when there are cost jumps, and a refusal leaves the entry as it
    // was for correction.
    if (!jumps.isEmpty() && !PurchaseCostJumpDialog::confirm(this, jumps))
        return;
    startRegistration();
}

void PurchasesPage::startRegistration() {
    const AuthService& auth = AuthService::instance();
    // The arguments and prices are taken as values before the job starts, and the job captures
    // copies. What it stores does not depend on entry_ or the widgets while it runs.
    const PurchaseEntry::CreateArguments arguments =
        entry_.createArguments(auth.currentUserId(), auth.currentUserName(), supplierName());
    const QList<std::pair<QString, double>> prices = entry_.newPrices();
    entry_.saving = true;
    paymentChanged();
    saves_->run<Registered>(
        [arguments, prices](AppDb& db, TaskProgress&) {
            // A refusal here is thrown before anything is stored.
            const SavedPurchase saved =
                PurchaseRepository(&db).create(arguments.dueDate, arguments.items, arguments.paid,
                                               arguments.supplierId, arguments.details);
            Registered done{saved.purchase, afterStored(saved.warning())};
            // Prices are written after the purchase is stored. writePrices returns its failure as
            // text instead of throwing, so a price that fails does not make the stored purchase
            // look unregistered.
            const QString priceFailure = writePrices(db, prices, arguments.details.userName);
            // One failure is reported: the purchase's own warning comes first, and a price failure
            // fills the place only when there was no warning.
            if (done.failure.isEmpty())
                done.failure = priceFailure;
            return done;
        },
        [this](Registered done) { guarded(this, [&] { registered(done); }); },
        [this](const QString& sentence) { registrationFailed(sentence); });
}

void PurchasesPage::registered(const Registered& done) {
    // Comes before the reads below, so the stored purchase is already out of the form if one of
    // them fails. saving is not cleared separately here, so the unlocking in redraw() rests on
    // this reset.
    entry_.reset();
    // redraw() does not reach the supplier card's selection, so it is put back to "Sin proveedor"
    // here.
    supplierCard_->choose(std::nullopt);
    redraw();
    QString failure = done.failure;
    // Reads the list directly instead of through loadRecent(), which swallows errors; here a
    // failure is told to the user unless an earlier one is already waiting.
    try {
        recentCard_->setPurchases(PurchaseRepository().recentDetailed());
    } catch (...) {
        if (failure.isEmpty())
            failure = QStringLiteral("no se pudo leer la lista de compras: ") +
                      errorSentence(std::current_exception());
    }
    loadSuppliers();
    if (!failure.isEmpty()) {
        AppToast::warning(this, PurchaseEntry::storedButMessage(done.purchase.reference, failure));
        return;
    }
    const PurchaseEntry::Notice notice = PurchaseEntry::savedNotice(done.purchase);
    if (notice.warning)
        AppToast::warning(this, notice.text, notice.title);
    else
        AppToast::success(this, notice.text, notice.title);
}

// The entry keeps its lines and payment so the user can correct them and try again. saving is
// cleared before paymentChanged(), which reads it to unlock the form.
void PurchasesPage::registrationFailed(const QString& sentence) {
    entry_.saving = false;
    paymentChanged();
    AppToast::error(this, sentence, QStringLiteral("No se pudo registrar"));
}

// Looks the name up in the suppliers last loaded; the result is empty when none is chosen or the
// id is not among them.
QString PurchasesPage::supplierName() const {
    if (!entry_.supplierId)
        return {};
    for (const Supplier& supplier : suppliers_) {
        if (supplier.id == entry_.supplierId)
            return supplier.name;
    }
    return {};
}
