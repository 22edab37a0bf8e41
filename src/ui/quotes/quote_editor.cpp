/*
 * Adapts the shared DocumentEditor to quotes: quoteSetup() gives it its texts and date limits, and
 * the overrides say how picked products become lines and how the lines are saved. Picked rows
 * enter through appendPicked(), stay as DocumentLine in the base and leave as QuoteItem through
 * items(), which write() stores. customers_ must match what the customer box lists, because
 * customer() looks the choice up in it.
 */
#include "ui/quotes/quote_editor.h"

#include "auth/auth_service.h"
#include "data/people/customer_repository.h"
#include "data/sales/quote_repository.h"
#include "ui/quotes/new_customer_dialog.h"
#include "ui/quotes/quote_lines_card.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/dialogs/priced_pick.h"
#include "ui/shared/feedback/app_toast.h"

#include <QPointer>

namespace {

constexpr int kDaysValid = 15;
// The designated initializers have to follow the order in which DocumentEditor::Setup declares its
// fields, or this does not compile. The latest date moves with today: on 28 December it is 28
// December of the next year, and on 29 February it is the 28th, as QDate::addYears does.
DocumentEditor::Setup quoteSetup() {
    return {
        .data = {QStringLiteral("quoteData"), QStringLiteral("person"),
                 QStringLiteral("Datos de la cotización")},
        .party = {QStringLiteral("customerBox"), QStringLiteral("Cliente"),
                  QStringLiteral("A quién le estás cotizando")},
        .date = {QStringLiteral("validity"), QStringLiteral("Válida hasta"),
                 QStringLiteral("Después de esa fecha el precio ya no aplica")},
        .noDate = QStringLiteral("Sin vencimiento"),
        .daysAhead = kDaysValid,
        // A year ahead at most: the first of January of next year left a
        // quote written late in December only a few days to choose from.
        .latestDate = [](const QDate& today) { return today.addYears(1); },
        .total = {QStringLiteral("quoteTotal"), QStringLiteral("description"),
                  QStringLiteral("Total cotizado")},
        .saveName = QStringLiteral("saveQuote"),
        .saveCaption = QStringLiteral("Guardar cotización"),
        .picker = {QStringLiteral("Agregar productos a la cotización"),
                   QStringLiteral(
                       "Marcá todo lo que le vas a cotizar. Podés ajustar el precio por línea."),
                   QStringLiteral("Precio cotizado"), QStringLiteral("Precio de lista")},
        .pickedFigure = [](const PickerProduct& product) { return product.price; }};
}

// Called from the constructor's initializer list, when `editor` is not built yet. The pointer may
// be stored here, but not used until the click.
QWidget* newCustomerAction(QuoteEditor* editor) {
    auto* add = new AppRowAction(
        QStringLiteral("person_add"), QStringLiteral("Registrar cliente nuevo"),
        AppColorRole::accent, [editor] { guarded(editor, [editor] { editor->newCustomer(); }); });
    add->setObjectName(QStringLiteral("newCustomer"));
    return add;
}

}  // namespace

QuoteEditor::QuoteEditor(const QString& addLabel, int gap,
                         std::function<void(const Quote&)> onSaved, QWidget* parent)
    : DocumentEditor(quoteSetup(), new QuoteLinesCard(addLabel), newCustomerAction(this), gap,
                     parent),
      onSaved_(std::move(onSaved)) {}

// The member is replaced before the box is filled, so customer() and the box work from the same
// list.
void QuoteEditor::setCustomers(const QList<Customer>& customers) {
    customers_ = customers;
    listParties(customers_);
}

// QuoteItem is filled by position, so a change in the order of its fields changes what is stored.
// line.unit is the price of one unit, not a measure.
QList<QuoteItem> QuoteEditor::items() const {
    return linesAs<QuoteItem>([](const DocumentLine& line) {
        return QuoteItem{line.productId, line.code, line.name, line.qty, line.unit, line.exempt};
    });
}

// Two passes: the first checks every price, the second builds the lines. One refused row therefore
// leaves the quote untouched: with rows at 100 and 90, both listed at 100, a user who may not
// change prices gets a warning and neither row.
void QuoteEditor::appendPicked(const QList<PickedRow>& rows, const Shown& shown) {
    if (rows.isEmpty())
        return;
    // The POS refuses this user another price; a quote becomes a sale in one tap.
    for (const PickedRow& row : rows) {
        const auto listed = shown.constFind(row.code);
        // A code that is not in `shown` has no list price, so the row's own price stands in and
        // the two compare as equal.
        const double listPrice = listed == shown.cend() ? row.price : listed->price;
        if (const QString refused = PricedPick::refusal(row.price, listPrice); !refused.isEmpty()) {
            AppToast::warning(this, refused);
            return;
        }
    }
    QList<DocumentLine> picked;
    for (const PickedRow& row : rows)
        picked.append(
            {row.productId, row.code, row.name, row.qty, row.price, shown.value(row.code).exempt});
    appendLines(picked);
}

void QuoteEditor::newCustomer() {
    // The editor can be destroyed while the dialog is open; `self` turns null then, and is tested
    // before any member is touched.
    const QPointer<QuoteEditor> self(this);
    const std::optional<Customer> typed = askNewCustomer(this);
    if (!self || !typed)
        return;
    qint64 id = 0;
    QList<Customer> customers;
    const bool created = guarded(
        this,
        [&] {
            id = CustomerRepository().create(*typed);
            // The list is read again after the insert so that it includes the new customer.
            customers = CustomerRepository().all();
        },
        QStringLiteral("No se pudo guardar: "));
    if (!created)
        return;
    // Chosen before the list is replaced: setCustomers() keeps the chosen customer when the list
    // has it, and this one does.
    choose(id);
    setCustomers(customers);
    AppToast::success(this,
                      QStringLiteral("Cliente \"") + typed->name + QStringLiteral("\" creado"));
}

void QuoteEditor::write() {
    // Everything the save needs is copied into locals first, and the storing lambda uses those
    // copies alone, so an edit made meanwhile cannot change what is written. With no customer
    // chosen, the quote is saved without an id, under the default name.
    const QList<QuoteItem> quoted = items();
    const std::optional<Customer> chosen = customer();
    const std::optional<qint64> customerId = chosen ? chosen->id : std::nullopt;
    const QString customerName = chosen ? chosen->name : Customer::kDefaultName;
    const QString validUntil = storedDate();
    const std::optional<qint64> user = AuthService::instance().currentUserId();
    store<Quote>(
        [=](AppDb& db) {
            return QuoteRepository(&db).create(customerId, customerName, quoted, user, validUntil);
        },
        [this](const Quote& quote) {
            AppToast::success(this, QStringLiteral("Cotización ") + quote.reference +
                                        QStringLiteral(" guardada"));
            onSaved_(quote);
        });
}
