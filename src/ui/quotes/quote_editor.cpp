#include "ui/quotes/quote_editor.h"

#include "auth/auth_service.h"
#include "auth/permission_refusal.h"
#include "core/clock.h"
#include "data/company/database_task.h"
#include "data/people/customer_repository.h"
#include "data/sales/quote_repository.h"
#include "ui/quotes/new_customer_dialog.h"
#include "ui/quotes/quote_document.h"
#include "ui/quotes/quote_lines_card.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_total_card.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

constexpr int kGap = 20;
constexpr int kDaysValid = 15;
// As many products as the picker shows for a search.
constexpr int kPickerRows = 80;
// A typed price this close to the list price is the list price.
constexpr double kSamePrice = 0.005;

const QString kEditPrice = QStringLiteral("edit_price");

QVBoxLayout* cardColumn(AppBox* card) {
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(12);
    return layout;
}

AppLabel* helper(const QString& text) {
    auto* label = new AppLabel(text, {12.5, 400, AppColorRole::muted});
    label->setWordWrap(true);
    return label;
}

}  // namespace

QuoteEditor::QuoteEditor(const QString& addLabel, std::function<void(const Quote&)> onSaved,
                         QWidget* parent)
    : QWidget(parent), onSaved_(std::move(onSaved)), jobs_(new DatabaseTaskLine(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    column->addWidget(buildDataCard());
    linesCard_ = new QuoteLinesCard(
        addLabel, [this] { guarded(this, [this] { addItems(); }); },
        [this](int index) { removeItem(index); });
    column->addWidget(linesCard_);
    column->addWidget(buildTotalCard());
    redraw();
}

QWidget* QuoteEditor::buildDataCard() {
    auto* card = new AppBox;
    card->setObjectName(QStringLiteral("quoteData"));
    QVBoxLayout* layout = cardColumn(card);
    layout->addWidget(
        new AppCardTitle(QStringLiteral("person"), QStringLiteral("Datos de la cotización")));
    customerBox_ = new AppComboBox;
    customerBox_->setObjectName(QStringLiteral("customerBox"));
    connect(customerBox_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = customerBox_->itemData(index);
        customerId_ = id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
    });
    auto* customerRow = new QHBoxLayout;
    customerRow->setSpacing(8);
    customerRow->addWidget(appComboInput(customerBox_, QStringLiteral("Cliente")), 1);
    auto* add = new AppRowAction(QStringLiteral("person_add"),
                                 QStringLiteral("Registrar cliente nuevo"), AppColorRole::accent,
                                 [this] { guarded(this, [this] { newCustomer(); }); });
    add->setObjectName(QStringLiteral("newCustomer"));
    customerRow->addWidget(add, 0, Qt::AlignBottom);
    layout->addLayout(customerRow);
    layout->addWidget(helper(QStringLiteral("A quién le estás cotizando")));

    layout->addWidget(new AppLabel(QStringLiteral("Válida hasta"), {13, 600}));
    validityButton_ = appOutlinedButton(
        {}, [this] { guarded(this, [this] { pickValidity(); }); }, QStringLiteral("event"));
    validityButton_->setObjectName(QStringLiteral("validity"));
    layout->addWidget(validityButton_, 0, Qt::AlignLeft);
    layout->addWidget(helper(QStringLiteral("Después de esa fecha el precio ya no aplica")));
    return card;
}

QWidget* QuoteEditor::buildTotalCard() {
    totalCard_ = new AppTotalCard(QStringLiteral("Total cotizado"), QStringLiteral("description"),
                                  [this] { guarded(this, [this] { save(); }); });
    totalCard_->setObjectName(QStringLiteral("quoteTotal"));
    totalLabel_ = totalCard_->totalLabel();
    totalLabel_->setObjectName(QStringLiteral("quoteTotalFigure"));
    saveButton_ = totalCard_->saveButton();
    saveButton_->setObjectName(QStringLiteral("saveQuote"));
    return totalCard_;
}

void QuoteEditor::setCustomers(const QList<Customer>& customers) {
    customers_ = customers;
    if (!customer())
        customerId_ = customers_.isEmpty() ? std::nullopt : customers_.first().id;
    fillCustomerBox();
}

void QuoteEditor::fillCustomerBox() {
    const QSignalBlocker quiet(customerBox_);
    customerBox_->clear();
    for (const Customer& each : customers_)
        customerBox_->addItem(each.name, each.id ? QVariant(*each.id) : QVariant());
    if (customerId_)
        customerBox_->setCurrentIndex(customerBox_->findData(QVariant(*customerId_)));
}

std::optional<Customer> QuoteEditor::customer() const {
    for (const Customer& each : customers_)
        if (customerId_ && each.id == customerId_)
            return each;
    return std::nullopt;
}

double QuoteEditor::total() const {
    double sum = 0;
    for (const QuoteItem& item : items_)
        sum += item.qty * item.price;
    return sum;
}

void QuoteEditor::redraw() {
    linesCard_->setItems(items_);
    totalCard_->show(total(), QStringLiteral("Guardar cotización"), items_.isEmpty(), saving_);
    validityButton_->setText(validity_ ? validity_->toString(QuoteDocument::kDateFormat)
                                       : QStringLiteral("Sin vencimiento"));
}

void QuoteEditor::addItems() {
    QSet<QString> added;
    for (const QuoteItem& item : items_)
        added.insert(item.code);
    // The picker asks the catalogue on each search, never holding all of it.
    auto shown = std::make_shared<Shown>();
    const int limit = kPickerRows + static_cast<int>(added.size());
    const ProductLookup lookup = rememberingShown(productLookupFromRepository(limit), shown);
    const QPointer<QuoteEditor> self(this);
    const std::optional<QList<PickedRow>> rows = MultiItemPicker::pick(
        this, lookup, added,
        {QStringLiteral("Agregar productos a la cotización"),
         QStringLiteral("Marcá todo lo que le vas a cotizar. Podés ajustar el precio por línea."),
         QStringLiteral("Precio cotizado"), QStringLiteral("Precio de lista")},
        [](const PickerProduct& product) { return product.price; });
    if (!self || !rows)
        return;
    appendPicked(*rows, *shown);
}

void QuoteEditor::appendPicked(const QList<PickedRow>& rows, const Shown& shown) {
    if (rows.isEmpty())
        return;
    // The POS refuses this user another price; a quote becomes a sale in one tap.
    if (!AuthService::instance().can(kEditPrice)) {
        for (const PickedRow& row : rows) {
            const auto listed = shown.constFind(row.code);
            const double listPrice = listed == shown.cend() ? row.price : listed->price;
            if (std::abs(row.price - listPrice) >= kSamePrice) {
                AppToast::warning(this, PermissionRefusal::of(kEditPrice));
                return;
            }
        }
    }
    for (const PickedRow& row : rows) {
        QuoteItem item;
        item.productId = row.productId;
        item.code = row.code;
        item.name = row.name;
        item.qty = row.qty;
        item.price = row.price;
        item.exempt = shown.value(row.code).exempt;
        items_.append(item);
    }
    redraw();
}

void QuoteEditor::removeItem(int index) {
    if (index < 0 || index >= items_.size() || saving_)
        return;
    items_.removeAt(index);
    redraw();
}

void QuoteEditor::pickValidity() {
    const QDate today = Clock::today();
    const QPointer<QuoteEditor> self(this);
    // A year ahead at most: the first of January of next year left a quote
    // written late in December only a few days to choose from.
    const std::optional<QDate> picked =
        pickDate(this, validity_.value_or(today.addDays(kDaysValid)), today, today.addYears(1));
    if (!self || !picked)
        return;
    validity_ = *picked;
    redraw();
}

void QuoteEditor::newCustomer() {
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
            customers = CustomerRepository().all();
        },
        QStringLiteral("No se pudo guardar: "));
    if (!created)
        return;
    customers_ = customers;
    customerId_ = id;
    if (!customer())
        customerId_ = customers_.isEmpty() ? std::nullopt : customers_.first().id;
    fillCustomerBox();
    AppToast::success(this,
                      QStringLiteral("Cliente \"") + typed->name + QStringLiteral("\" creado"));
}

void QuoteEditor::save() {
    if (items_.isEmpty() || saving_)
        return;
    const QList<QuoteItem> items = items_;
    const std::optional<Customer> chosen = customer();
    const std::optional<qint64> customerId = chosen ? chosen->id : std::nullopt;
    const QString customerName = chosen ? chosen->name : Customer::kDefaultName;
    const QString validUntil = validity_ ? validity_->toString(Qt::ISODate) : QString();
    const std::optional<qint64> user = AuthService::instance().currentUserId();
    saving_ = true;
    redraw();
    jobs_->run<Quote>(
        [=](AppDb& db, TaskProgress&) {
            return QuoteRepository(&db).create(customerId, customerName, items, user, validUntil);
        },
        [this](Quote quote) { saved(quote); },
        [this](const QString& sentence) {
            saving_ = false;
            redraw();
            AppToast::error(this, QStringLiteral("No se pudo guardar: ") + sentence);
        });
}

void QuoteEditor::saved(const Quote& quote) {
    items_.clear();
    validity_.reset();
    saving_ = false;
    redraw();
    AppToast::success(
        this, QStringLiteral("Cotización ") + quote.reference + QStringLiteral(" guardada"));
    onSaved_(quote);
}
