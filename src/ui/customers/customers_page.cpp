#include "ui/customers/customers_page.h"

#include "auth/auth_service.h"
#include "core/money.h"
#include "core/user_error.h"
#include "data/company/database_task.h"
#include "data/finance/receivable_repository.h"
#include "data/people/customer_repository.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"
#include "ui/customers/customer_form.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/first_load_switch.h"
#include "ui/shared/inputs/app_filter_bar.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kFourFiguresAbove = 1000;

const QString kPeopleIcon = QStringLiteral("people");
const QString kDash = QStringLiteral("—");
const QString kJoin = QStringLiteral("  ·  ");

bool contains(const QString& text, const QString& lowered) {
    return text.toLower().contains(lowered);
}

AppCell customerCell(const Customer& c) {
    QList<AppCellTag> tags;
    if (c.isDefault)
        tags.append({.text = QStringLiteral("Genérico")});
    if (c.points > 0)
        tags.append({.text = QString::number(c.points) + QStringLiteral(" pts"),
                     .ink = AppColorRole::teal,
                     .icon = QStringLiteral("card_giftcard")});
    QStringList under;
    if (!c.company.isEmpty())
        under << c.company;
    if (!c.rtn.isEmpty())
        under << QStringLiteral("RTN ") + c.rtn;
    return {.text = c.name,
            .bold = true,
            .subtitle = under.join(kJoin),
            .tags = tags,
            .badgeIcon = c.isDefault ? QStringLiteral("groups") : QStringLiteral("person")};
}

AppCell contactCell(const Customer& c) {
    if (c.phone.isEmpty())
        return {.text = kDash, .ink = AppColorRole::muted};
    return {.text = c.phone, .subtitle = c.address};
}

QString owesSentence(const QString& name, double balance) {
    return name + QStringLiteral(" debe ") + Money::format(balance) +
           QStringLiteral(". Cobrale antes de eliminarlo.");
}

AppCell creditCell(const Customer& c) {
    if (c.creditDays < 1)
        return {.text = QStringLiteral("Contado"), .ink = AppColorRole::muted};
    return {.text = QString::number(c.creditDays) + QStringLiteral(" días"), .bold = true};
}

}  // namespace

CustomersPage::CustomersPage(QWidget* parent)
    : QWidget(parent), loads_(new DatabaseTaskLine(this)), removals_(new DatabaseTaskLine(this)) {
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(kMargin, kGap, column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);

    addButton_ =
        new AppPrimaryButton(QStringLiteral("person_add"), QStringLiteral("Nuevo cliente"),
                             [this] { guarded(this, [this] { openForm(std::nullopt); }); });
    column->addWidget(new AppPageHeader(
        kPeopleIcon, QStringLiteral("Clientes"),
        QStringLiteral("Quién te compra, a qué precio y con cuánto plazo. El precio del cliente "
                       "se aplica solo en el POS."),
        {addButton_}));
    search_ = new AppSearchField(QStringLiteral("Buscar por nombre, empresa, RTN o teléfono..."),
                                 [this](const QString&) { guarded(this, [this] { redraw(); }); });
    filters_ = new AppSegmented(
        {{QStringLiteral("Todos"), static_cast<int>(Filter::all)},
         {QStringLiteral("Con deuda"), static_cast<int>(Filter::debt)},
         {QStringLiteral("Mayoristas"), static_cast<int>(Filter::wholesale)}},
        static_cast<int>(filter_),
        [this](const QVariant& value) { setFilter(static_cast<Filter>(value.toInt())); });
    firstLoad_ = new FirstLoadSwitch(*loads_, buildContent());
    column->addWidget(firstLoad_);
    column->addStretch();

    refresh_ = new ModuleRefresh(this, kModuleLabel, [this] { load(); }, {search_});
    load();
}

QWidget* CustomersPage::buildContent() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    figures_ = new AppCardGrid([](int width, int) { return width > kFourFiguresAbove ? 4 : 2; });
    layout->addWidget(figures_);
    layout->addWidget(listCard());
    return content;
}

QWidget* CustomersPage::listCard() {
    auto* card = new AppBox;
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(12);
    count_ = new AppLabel(QString(), {13, 400, AppColorRole::muted});
    layout->addWidget(new AppCardTitle(QStringLiteral("list_alt"),
                                       QStringLiteral("Lista de clientes"), AppColorRole::accent,
                                       {count_}));
    layout->addWidget(new AppFilterBar(search_, {filters_}));
    buildList();
    layout->addWidget(list_);
    return card;
}

void CustomersPage::buildList() {
    list_ = new AppDataList<Customer>({
        {.header = QStringLiteral("Cliente"), .cell = customerCell, .flex = 5, .cardTitle = true},
        {.header = QStringLiteral("Contacto"), .cell = contactCell, .flex = 3},
        {.header = QStringLiteral("Precio"),
         .cell =
             [this](const Customer& c) {
                 if (c.priceLevel <= 1)
                     return AppCell{.text = QStringLiteral("Normal"), .ink = AppColorRole::muted};
                 return AppCell{.text = loaded_.business.priceLabels().value(c.priceLevel - 1),
                                .ink = AppColorRole::teal,
                                .pill = true,
                                .icon = QStringLiteral("sell")};
             },
         .width = 128},
        {.header = QStringLiteral("Crédito"), .cell = creditCell, .width = 96},
        {.header = QStringLiteral("Saldo"),
         .cell =
             [this](const Customer& c) {
                 const double balance = balanceOf(c);
                 if (balance > kOwedAbove)
                     return AppCell{.text = Money::format(balance),
                                    .ink = AppColorRole::warning,
                                    .bold = true};
                 return AppCell{.text = kDash, .ink = AppColorRole::muted};
             },
         .width = 112,
         .rightAligned = true},
    });
    list_->setActions([this](const Customer& c) { return actionsFor(c); });
    list_->setOnTap([this](const Customer& c) {
        const Customer customer = c;
        guarded(this, [&] { openForm(customer); });
    });
}

QList<AppListAction> CustomersPage::actionsFor(const Customer& customer) {
    QList<AppListAction> actions{
        {QStringLiteral("edit"), QStringLiteral("Editar"), AppColorRole::accent,
         [this, customer] { guarded(this, [&] { openForm(customer); }); }}};
    if (!customer.isDefault && AuthService::instance().isAdmin())
        actions.append({QStringLiteral("delete"), QStringLiteral("Eliminar"), AppColorRole::danger,
                        [this, customer] { guarded(this, [&] { remove(customer); }); }});
    return actions;
}

double CustomersPage::balanceOf(const Customer& customer) const {
    return customer.id ? loaded_.balances.value(*customer.id) : 0;
}

bool CustomersPage::loading() const {
    return firstLoad_->loading();
}

bool CustomersPage::settled() const {
    return !loads_->busy() && !removals_->busy();
}

QHash<qint64, double> CustomersPage::balancesOf(const QList<ReceivableRow>& creditSales) {
    QHash<qint64, double> balances;
    for (const ReceivableRow& row : creditSales)
        if (row.customerId)
            balances[*row.customerId] += row.owed();
    return balances;
}

CustomersPage::Loaded CustomersPage::read(AppDb& db) {
    return {.customers = CustomerRepository(&db).all(),
            .balances = balancesOf(ReceivableRepository(&db).creditSales()),
            .business = BusinessRepository(&db).get()};
}

void CustomersPage::load() {
    loads_->run<Loaded>([](AppDb& db, TaskProgress&) { return read(db); },
                        [this](Loaded loaded) { guarded(this, [&] { take(std::move(loaded)); }); },
                        [this](const QString& sentence) {
                            firstLoad_->showContent();
                            AppToast::error(this, QStringLiteral("No se pudo cargar: ") + sentence);
                        });
}

void CustomersPage::take(Loaded loaded) {
    replaceFreeingOnWorker(loaded_, std::move(loaded));
    firstLoad_->showContent();
    rebuildFigures();
    redraw();
}

QList<Customer> CustomersPage::visible() const {
    const QString wanted = search_->text().trimmed().toLower();
    QList<Customer> shown;
    for (const Customer& c : loaded_.customers) {
        if (filter_ == Filter::debt && balanceOf(c) <= kOwedAbove)
            continue;
        if (filter_ == Filter::wholesale && c.priceLevel <= 1)
            continue;
        if (!wanted.isEmpty() && !contains(c.name, wanted) && !contains(c.company, wanted) &&
            !contains(c.rtn, wanted) && !c.phone.contains(wanted))
            continue;
        shown.append(c);
    }
    return shown;
}

void CustomersPage::redraw() {
    QList<Customer> shown = visible();
    const bool noCustomers = loaded_.customers.isEmpty();
    if (emptyForNoCustomers_ != noCustomers) {
        emptyForNoCustomers_ = noCustomers;
        list_->setEmpty(
            noCustomers
                ? new AppEmptyState(kPeopleIcon, QStringLiteral("No hay clientes"),
                                    QStringLiteral("Registrá a tus clientes para venderles al "
                                                   "crédito y darles precio especial."))
                : new AppEmptyState(QStringLiteral("search_off"), QStringLiteral("Nada coincide"),
                                    QStringLiteral("Cambiá el filtro o la búsqueda.")));
    }
    count_->setText(QString::number(shown.size()) + QStringLiteral(" en pantalla"));
    list_->setRows(std::move(shown));
}

void CustomersPage::rebuildFigures() {
    double owed = 0;
    int owing = 0;
    for (const double balance : std::as_const(loaded_.balances)) {
        owed += balance;
        if (balance > kOwedAbove)
            ++owing;
    }
    int special = 0;
    qint64 points = 0;
    for (const Customer& c : loaded_.customers) {
        special += c.priceLevel > 1 ? 1 : 0;
        points += c.points;
    }
    const QString owingCaption =
        owing == 0 ? QStringLiteral("Nadie te debe")
                   : QString::number(owing) +
                         (owing == 1 ? QStringLiteral(" cliente") : QStringLiteral(" clientes"));
    figures_->setCards({
        new AppStatCard(kPeopleIcon, QStringLiteral("Clientes"),
                        QString::number(loaded_.customers.size()), QStringLiteral("Registrados"),
                        AppColorRole::accent),
        new AppStatCard(QStringLiteral("account_balance_wallet"), QStringLiteral("Te deben"),
                        Money::format(owed), owingCaption,
                        owed > 0 ? AppColorRole::warning : AppColorRole::teal),
        new AppStatCard(QStringLiteral("sell"), QStringLiteral("Con precio especial"),
                        QString::number(special), QStringLiteral("Mayoristas y distribuidores"),
                        AppColorRole::teal),
        new AppStatCard(QStringLiteral("card_giftcard"), QStringLiteral("Puntos acumulados"),
                        QString::number(points), QStringLiteral("Fidelidad"), AppColorRole::muted),
    });
}

void CustomersPage::setFilter(Filter filter) {
    filter_ = filter;
    filters_->setCurrent(static_cast<int>(filter));
    guarded(this, [this] { redraw(); });
}

void CustomersPage::openForm(const std::optional<Customer>& customer) {
    const QPointer<CustomersPage> alive(this);
    const std::optional<Customer> result = CustomerForm::ask(this, customer, loaded_.business);
    if (alive && result)
        save(*result);
}

void CustomersPage::save(const Customer& customer) {
    const bool adding = !customer.id;
    if (!guarded(
            this,
            [&] {
                const CustomerRepository repository;
                if (adding)
                    repository.create(customer);
                else
                    repository.update(customer);
            },
            QStringLiteral("No se pudo guardar: ")))
        return;
    AppToast::success(
        this, adding ? QStringLiteral("Cliente \"") + customer.name + QStringLiteral("\" creado")
                     : QStringLiteral("Cliente actualizado"));
    load();
}

// The row hides "Eliminar" from a cashier and on the default customer, but
// the same refusals hold here for any other caller.
void CustomersPage::remove(const Customer& customer) {
    if (!AuthService::instance().isAdmin()) {
        AppToast::error(this, QStringLiteral("Solo un administrador puede eliminar clientes."));
        return;
    }
    if (customer.isDefault || !customer.id) {
        AppToast::error(this, QStringLiteral("El cliente genérico no se puede eliminar."));
        return;
    }
    const double balance = balanceOf(customer);
    if (balance > kOwedAbove) {
        AppToast::error(this, owesSentence(customer.name, balance));
        return;
    }
    const QPointer<CustomersPage> alive(this);
    const std::optional<bool> sure = confirmDialog(
        this, QStringLiteral("¿Eliminar a \"") + customer.name + QStringLiteral("\"?"));
    if (alive && sure.value_or(false))
        removeConfirmed(customer);
}

// What was loaded may be stale: a sale on credit made since on another
// register still counts, so the balance is read again before deleting.
void CustomersPage::removeConfirmed(const Customer& customer) {
    const qint64 id = *customer.id;
    const QString name = customer.name;
    removals_->run<bool>(
        [id, name](AppDb& db, TaskProgress&) {
            double owed = 0;
            for (const ReceivableRow& row : ReceivableRepository(&db).creditSales())
                if (row.customerId == id)
                    owed += row.owed();
            if (owed > kOwedAbove)
                throw UserError(owesSentence(name, owed));
            CustomerRepository(&db).remove(id);
            return true;
        },
        [this](bool) {
            AppToast::success(this, QStringLiteral("Cliente eliminado"));
            load();
        },
        [this](const QString& sentence) {
            AppToast::error(this, sentence);
            load();
        });
}
