/*
 * Shows the customers with their balances, filters them on screen and deletes them after a fresh
 * check of what they owe. A load reads everything into one Loaded value; take() puts it in
 * loaded_, from which the figures, the rows and the refusals are all worked out. Changing the
 * filter or the search only calls redraw() and reads nothing again. Deletions run on a task line
 * of their own, and a failed one shows its sentence and loads the page anew.
 */
#include "ui/customers/customers_page.h"

#include "auth/auth_service.h"
#include "core/money.h"
#include "core/user_error.h"
#include "data/company/database_task.h"
#include "data/finance/receivable_repository.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"
#include "ui/customers/customer_form.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <functional>

namespace {

// Above this width the four figures share one row; at exactly 1000 or less they stand two to a
// row.
constexpr int kFourFiguresAbove = 1000;

const QString kPeopleIcon = QStringLiteral("people");
const QString kDash = QStringLiteral("—");
const QString kJoin = QStringLiteral("  ·  ");

const PartyPageFrame::Texts kTexts{
    .moduleLabel = CustomersPage::kModuleLabel,
    .icon = kPeopleIcon,
    .subtitle = QStringLiteral("Quién te compra, a qué precio y con cuánto plazo. El precio del "
                               "cliente se aplica solo en el POS."),
    .addIcon = QStringLiteral("person_add"),
    .addLabel = QStringLiteral("Nuevo cliente"),
    .searchHint = QStringLiteral("Buscar por nombre, empresa, RTN o teléfono..."),
    .noun = QStringLiteral("Cliente")};

// `lowered` must already be in lower case, because only `text` is lowered here.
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
    // Only the parts that exist are collected, so join() leaves no stray separator: a customer
    // with an RTN and no company reads just "RTN ...".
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

// Worded once for both refusals, the one from the loaded balance and the one from the balance read
// again inside the deletion job.
QString owesSentence(const QString& name, double balance) {
    return name + QStringLiteral(" debe ") + Money::format(balance) +
           QStringLiteral(". Cobrale antes de eliminarlo.");
}

AppCell creditCell(const Customer& c) {
    // 0 days, or fewer, counts as cash; 1 is the first value shown as a term.
    if (c.creditDays < 1)
        return {.text = QStringLiteral("Contado"), .ink = AppColorRole::muted};
    return {.text = QString::number(c.creditDays) + QStringLiteral(" días"), .bold = true};
}

}  // namespace

CustomersPage::CustomersPage(QWidget* parent)
    : PartyPage(kTexts, parent), removals_(new DatabaseTaskLine(this)) {
    // Created before build(), which receives the pointer among the page's filters. The segment
    // values are the enum's integers, and the callback casts them back.
    filters_ = new AppSegmented(
        {{QStringLiteral("Todos"), static_cast<int>(Filter::all)},
         {QStringLiteral("Con deuda"), static_cast<int>(Filter::debt)},
         {QStringLiteral("Mayoristas"), static_cast<int>(Filter::wholesale)}},
        static_cast<int>(filter_),
        [this](const QVariant& value) { setFilter(static_cast<Filter>(value.toInt())); });
    build(columns(),
          {.figuresPerRow = [](int width, int) { return width > kFourFiguresAbove ? 4 : 2; },
           .listIcon = QStringLiteral("list_alt"),
           .listTitle = QStringLiteral("Lista de clientes"),
           .filters = {filters_}});
    // Comes last, because take() draws into the list and the figures of the page that build() puts
    // together.
    load();
}

QList<AppColumn<Customer>> CustomersPage::columns() {
    return {
        {.header = QStringLiteral("Cliente"), .cell = customerCell, .flex = 5, .cardTitle = true},
        {.header = QStringLiteral("Contacto"), .cell = contactCell, .flex = 3},
        {.header = QStringLiteral("Precio"),
         .cell =
             [this](const Customer& c) {
                 // Level 1 and anything lower is the normal price. A higher level reads its name
                 // at index priceLevel - 1, so level 3 takes the third label; the names come from
                 // loaded_ when the cell is made, and a later load can change them.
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
                 // The filter "Con deuda" uses the same isDebt() test on the same balance, so the
                 // rows with an amount here are the ones it keeps.
                 const double balance = balanceOf(c);
                 if (isDebt(balance))
                     return AppCell{.text = Money::format(balance),
                                    .ink = AppColorRole::warning,
                                    .bold = true};
                 return AppCell{.text = kDash, .ink = AppColorRole::muted};
             },
         .width = 112,
         .rightAligned = true},
    };
}

void CustomersPage::searchEdited() {
    guarded(this, [this] { redraw(); });
}

double CustomersPage::balanceOf(const Customer& customer) const {
    // A customer without an id owes 0, and so does one whose id is not in the hash because no
    // credit sale names it.
    return customer.id ? loaded_.balances.value(*customer.id) : 0;
}

bool CustomersPage::settled() const {
    // Deletions run on removals_, which belongs to this class, so it is asked here besides what
    // the base class reports.
    return PartyPage::settled() && !removals_->busy();
}

// Adds up the sales per customer: two sales of customer 7 that still owe 100 and 50 give
// balances[7] = 150. The first += on a new id starts from 0, and sales without a customer are
// skipped.
QHash<qint64, double> CustomersPage::balancesOf(const QList<ReceivableRow>& creditSales) {
    QHash<qint64, double> balances;
    for (const ReceivableRow& row : creditSales)
        if (row.customerId)
            balances[*row.customerId] += row.owed();
    return balances;
}

// Being static, it cannot reach the page or its widgets, which matters because it runs on the
// job's executor; load() hands the result to take().
CustomersPage::Loaded CustomersPage::read(AppDb& db) {
    return {.customers = CustomerRepository(&db).all(),
            .balances = balancesOf(ReceivableRepository(&db).creditSales()),
            .business = BusinessRepository(&db).get()};
}

void CustomersPage::load() {
    readAndTake<Loaded>(read, [this](Loaded loaded) { take(std::move(loaded)); });
}

void CustomersPage::take(Loaded loaded) {
    // loaded_ has to be replaced before the calls below, since the figures and the rows are built
    // from it.
    replaceFreeingOnWorker(loaded_, std::move(loaded));
    showContent();
    rebuildFigures();
    redraw();
}

// A customer must pass the filter and the search together. With "Mayoristas" and the search " ANA
// ", which becomes "ana", a customer named Ana is shown at level 2 and left out at level 1; an
// empty search lets through whatever passes the filter.
QList<Customer> CustomersPage::visible() const {
    const QString wanted = search()->text().trimmed().toLower();
    QList<Customer> shown;
    for (const Customer& c : loaded_.customers) {
        if (filter_ == Filter::debt && !isDebt(balanceOf(c)))
            continue;
        if (filter_ == Filter::wholesale && c.priceLevel <= 1)
            continue;
        // One matching field is enough. The phone is compared as it is stored, while the other
        // fields are lowered first.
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
    // emptyForNoCustomers_ starts without a value, which differs from both true and false, so the
    // first redraw always sets the empty state. After that a new widget is made only when the
    // reason for an empty list changes, not on each edit of the search.
    if (emptyForNoCustomers_ != noCustomers) {
        emptyForNoCustomers_ = noCustomers;
        list()->setEmpty(
            noCustomers
                ? new AppEmptyState(kPeopleIcon, QStringLiteral("No hay clientes"),
                                    QStringLiteral("Registrá a tus clientes para venderles al "
                                                   "crédito y darles precio especial."))
                : new AppEmptyState(QStringLiteral("search_off"), QStringLiteral("Nada coincide"),
                                    QStringLiteral("Cambiá el filtro o la búsqueda.")));
    }
    // The count has to be read before setRows(), because the move there may leave `shown` empty.
    countLabel()->setText(QString::number(shown.size()) + QStringLiteral(" en pantalla"));
    list()->setRows(std::move(shown));
}

void CustomersPage::rebuildFigures() {
    // The balances are already plain amounts, so std::identity passes each one on unchanged.
    const Debts debts = debtsOf(loaded_.balances, std::identity{});
    int special = 0;
    qint64 points = 0;
    // Runs over all loaded customers rather than the visible ones, so the figures stay the same
    // while the filter or the search changes.
    for (const Customer& c : loaded_.customers) {
        special += c.priceLevel > 1 ? 1 : 0;
        points += c.points;
    }
    const QString owingCaption =
        debts.owing == 0
            ? QStringLiteral("Nadie te debe")
            : QString::number(debts.owing) +
                  (debts.owing == 1 ? QStringLiteral(" cliente") : QStringLiteral(" clientes"));
    figures()->setCards({
        new AppStatCard(kPeopleIcon, QStringLiteral("Clientes"),
                        QString::number(loaded_.customers.size()), QStringLiteral("Registrados"),
                        AppColorRole::accent),
        new AppStatCard(QStringLiteral("account_balance_wallet"), QStringLiteral("Te deben"),
                        Money::format(debts.owed), owingCaption,
                        debts.owed > 0 ? AppColorRole::warning : AppColorRole::teal),
        new AppStatCard(QStringLiteral("sell"), QStringLiteral("Con precio especial"),
                        QString::number(special), QStringLiteral("Mayoristas y distribuidores"),
                        AppColorRole::teal),
        new AppStatCard(QStringLiteral("card_giftcard"), QStringLiteral("Puntos acumulados"),
                        QString::number(points), QStringLiteral("Fidelidad"), AppColorRole::muted),
    });
}

void CustomersPage::setFilter(Filter filter) {
    // Set before redraw(), because visible() reads filter_ to choose the rows.
    filter_ = filter;
    filters_->setCurrent(static_cast<int>(filter));
    guarded(this, [this] { redraw(); });
}

std::optional<Customer> CustomersPage::ask(const std::optional<Customer>& customer) {
    // Passes the loaded business along, so the form names the price levels as the list does.
    return CustomerForm::ask(this, customer, loaded_.business);
}

bool CustomersPage::offersRemoval(const Customer& customer) const {
    return !customer.isDefault && PartyPage::offersRemoval(customer);
}

// The row hides "Eliminar" from a cashier and on the default customer, but
// the same refusals hold here for any other caller.
std::optional<CustomersPage::Refusal> CustomersPage::removalRefusal(
    const Customer& customer) const {
    // The checks go from role to customer to debt, and the first that applies gives the sentence.
    if (!AuthService::instance().isAdmin())
        return Refusal{QStringLiteral("Solo un administrador puede eliminar clientes.")};
    // Refuses a customer without an id as well: removeConfirmed() dereferences the id with no
    // check of its own and relies on this.
    if (customer.isDefault || !customer.id)
        return Refusal{QStringLiteral("El cliente genérico no se puede eliminar.")};
    const double balance = balanceOf(customer);
    if (isDebt(balance))
        return Refusal{owesSentence(customer.name, balance)};
    return std::nullopt;
}

// What was loaded may be stale: a sale on credit made since on another
// register still counts, so the balance is read again before deleting.
void CustomersPage::removeConfirmed(const Customer& customer) {
    // Copied by value, because the job runs after this call may have returned and the `customer`
    // reference need not last that long.
    const qint64 id = *customer.id;
    const QString name = customer.name;
    removals_->run<bool>(
        [id, name](AppDb& db, TaskProgress&) {
            double owed = 0;
            // Adds up this customer's sales just as balancesOf() does. A row without a customer
            // compares unequal to `id` and adds nothing.
            for (const ReceivableRow& row : ReceivableRepository(&db).creditSales())
                if (row.customerId == id)
                    owed += row.owed();
            // Throwing here leaves the job before remove() is reached, so a customer with a debt
            // stays in the database.
            if (isDebt(owed))
                throw UserError(owesSentence(name, owed));
            CustomerRepository(&db).remove(id);
            // The value carries nothing; the success callback ignores it and only needs to know
            // that the job finished.
            return true;
        },
        [this](bool) { removed(); },
        [this](const QString& sentence) {
            // Loads again after a failure, so that the list can show the balance that stopped the
            // deletion.
            AppToast::error(this, sentence);
            load();
        });
}
