/*
 * Shows the expenses of a period as a list with figures, chips and a total, and writes new,
 * corrected and deleted ones. The filters live in `period_`, `category_` and the search field;
 * changing one ends in load(), which copies them into a Query for read() to run on a worker.
 * take() then puts the result into `loaded_` and refreshes the widgets from it. Saving and
 * deleting go straight to the repository and, once they succeed, call load() again rather than
 * patching the rows shown.
 */
#include "ui/expenses/expenses_page.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "core/money.h"
#include "data/cash/register_repository.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_filter_bar.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/category_chips.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/count_tile.h"
#include "ui/shared/layout/list_card.h"
#include "ui/shared/layout/total_bar.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/edit_delete_rows.h"
#include "ui/shared/text/app_label.h"

#include <QPointer>

namespace {

const QString kWalletIcon = QStringLiteral("account_balance_wallet");

struct MethodLook {
    QString icon;
    AppColorRole ink;
};

// The tag of a payment method, read from its text.
MethodLook methodLook(const QString& method) {
    // Matched in lower case and by fragment, so that "Transferencia" is caught by "transfer". The
    // first match wins: a text naming both cash and card gets the cash look.
    const QString text = method.toLower();
    if (text.contains(QStringLiteral("efectivo")))
        return {QStringLiteral("payments"), AppColorRole::success};
    if (text.contains(QStringLiteral("tarjeta")))
        return {QStringLiteral("credit_card"), AppColorRole::accent};
    if (text.contains(QStringLiteral("transfer")))
        return {QStringLiteral("account_balance"), AppColorRole::teal};
    if (text.contains(QStringLiteral("cheque")))
        return {QStringLiteral("description"), AppColorRole::warning};
    // "Otro", an empty method and wordings not matched above end here, so a row has an icon and an
    // ink whatever its text.
    return {QStringLiteral("more_horiz"), AppColorRole::muted};
}

// The segmented control carries its options as QVariant, so the period travels as an int and the
// constructor's callback casts it back. Options and current value both have to go through here to
// compare equal.
QVariant periodValue(ExpensePeriod period) {
    return static_cast<int>(period);
}

}  // namespace

// load() reads `search_`, and take() writes to the chips, the list and the total bar without null
// checks. They are therefore all built before start(), which stays last.
ExpensesPage::ExpensesPage(QWidget* parent)
    : NamedListPage(
          {.moduleLabel = kModuleLabel,
           .icon = kWalletIcon,
           .subtitle = QStringLiteral("Planilla, renta, servicios y demás gastos del negocio."),
           .addText = QStringLiteral("Nuevo gasto")},
          [this] { openForm(std::nullopt); }, parent) {
    search_ =
        new AppSearchField(QStringLiteral("Buscar por descripción, proveedor o referencia..."),
                           [this](const QString&) { load(); });
    periodFilter_ = new AppSegmented(
        {{QStringLiteral("Hoy"), periodValue(ExpensePeriod::today)},
         {QStringLiteral("Este mes"), periodValue(ExpensePeriod::month)},
         {QStringLiteral("Todo"), periodValue(ExpensePeriod::all)}},
        periodValue(period_),
        [this](const QVariant& value) { setPeriod(static_cast<ExpensePeriod>(value.toInt())); });
    addToColumn(new AppFilterBar(search_, {periodFilter_}));
    chips_ =
        new CategoryChips([this](const std::optional<QString>& category) { setCategory(category); },
                          QStringLiteral("Todas"), CategoryChips::Overflow::scroll);
    // Hidden until a load has brought categories; take() decides from then on.
    chips_->hide();
    addContent({makeTiles(), chips_, tableCard()});
    start({search_});
}

QWidget* ExpensesPage::totalBar() const {
    return totalBar_;
}

AppLabel* ExpensesPage::totalLabel() const {
    return totalBar_->figure();
}

// Sets both `list_` and `totalBar_`, so totalLabel() may be called only after this has run.
QWidget* ExpensesPage::tableCard() {
    buildList();
    totalBar_ = new TotalBar(QStringLiteral("Total de gastos"), {16, 800, AppColorRole::danger});
    return new ListCard({list_, totalBar_});
}

// Each cell is computed from its row alone, without capturing the page. Only the edit and delete
// actions at the end hold `this`.
void ExpensesPage::buildList() {
    list_ = new AppDataList<ExpenseListRow>({
        positionColumn<ExpenseListRow>(),
        {.header = QStringLiteral("Fecha"),
         .cell =
             [](const ExpenseListRow& row) {
                 return AppCell{.text = row.expense.date.toString(QStringLiteral("dd/MM/yyyy"))};
             },
         .flex = 2},
        {.header = QStringLiteral("Categoría"),
         .cell =
             [](const ExpenseListRow& row) {
                 return AppCell{
                     .text = row.expense.category, .ink = AppColorRole::accent, .pill = true};
             }},
        {.header = QStringLiteral("Descripción"),
         .cell =
             [](const ExpenseListRow& row) {
                 const Expense& e = row.expense;
                 // An expense without a description gets a muted placeholder instead of a blank
                 // title; the supplier stays below it in both cases.
                 if (e.description.isEmpty())
                     return AppCell{.text = QStringLiteral("Sin descripción"),
                                    .ink = AppColorRole::muted,
                                    .subtitle = e.supplierName};
                 return AppCell{.text = e.description, .bold = true, .subtitle = e.supplierName};
             },
         .flex = 4,
         .cardTitle = true},
        {.header = QStringLiteral("Método"),
         .cell =
             [](const ExpenseListRow& row) {
                 const Expense& e = row.expense;
                 // The icon and ink come from the method's text, while the subtitle depends on
                 // `cashMovementId`: "Desde caja" appears only when the expense has a cash
                 // movement linked to it.
                 const MethodLook look = methodLook(e.method);
                 return AppCell{
                     .text = e.method,
                     .ink = look.ink,
                     .icon = look.icon,
                     .subtitle = e.cashMovementId ? QStringLiteral("Desde caja") : QString()};
             }},
        {.header = QStringLiteral("Monto"),
         .cell =
             [](const ExpenseListRow& row) {
                 // The minus is part of the text only; the amount is formatted as stored. An
                 // expense of 250 is kept as 250 and shown with the sign in front.
                 return AppCell{.text = QStringLiteral("− ") + Money::format(row.expense.amount),
                                .ink = AppColorRole::danger,
                                .bold = true};
             },
         .rightAligned = true,
         .whole = true},
    });
    setEditDeleteRows<ExpenseListRow>(
        list_, this,
        {QStringLiteral("Editar"), [this](const ExpenseListRow& row) { openForm(row.expense); }},
        {QStringLiteral("Eliminar"), [this](const ExpenseListRow& row) { remove(row.expense); }},
        RowTap::edits);
    list_->setEmpty(new AppEmptyState(
        kWalletIcon, QStringLiteral("No hay gastos en este período"),
        QStringLiteral("Registrá la planilla, la renta o los servicios con \"Nuevo gasto\".")));
}

// Static, and given all it needs as arguments, because it runs off the UI thread: it must not
// touch the page's fields or widgets.
ExpensesPage::Loaded ExpensesPage::read(AppDb& db, const Query& query) {
    const ExpenseRepository repository(&db);
    Loaded loaded;
    const QList<Expense> expenses = repository.list({query.period, query.category, query.search});
    loaded.rows.reserve(expenses.size());
    // The position is the number of rows already added plus one: the first expense finds 0 rows
    // and gets 1, the third finds 2 and gets 3. It follows the order list() returned.
    for (const Expense& expense : expenses)
        loaded.rows.append({static_cast<int>(loaded.rows.size()) + 1, expense});
    loaded.categories = repository.categories();
    loaded.totals = repository.byCategory(query.period);
    loaded.total = repository.totalForRange(query.period);
    return loaded;
}

void ExpensesPage::load() {
    // The filters are copied here, on the UI thread, so the worker never reads a widget. The clock
    // is read at each load too: a page left on "Hoy" past midnight moves to the new day with its
    // next load. No chosen category goes in as a null string.
    const Query query{expensePeriodBounds(period_, Clock::now()), category_.value_or(QString()),
                      search_->text()};
    loadWith<Loaded>([query](AppDb& db) { return read(db, query); },
                     [this](Loaded loaded) { take(std::move(loaded)); });
}

void ExpensesPage::take(Loaded loaded) {
    // The list shares the rows, so the ones it lets go of are freed with the
    // old load, on a worker: 50,000 expenses take a while to free.
    list_->setRows(loaded.rows);
    // `loaded` is moved from here, so everything below reads `loaded_`. The figures must come
    // after this line, or they would show the previous load.
    replaceFreeingOnWorker(loaded_, std::move(loaded));
    rebuildFigures();
    chips_->setVisible(!loaded_.categories.isEmpty());
    chips_->setCategories(loaded_.categories, {}, category_);
    totalBar_->figure()->setText(Money::format(loaded_.total));
    // With no rows the bar is hidden, even when the period has a total and only the search or
    // category left the list empty.
    totalBar_->setVisible(!loaded_.rows.isEmpty());
}

void ExpensesPage::rebuildFigures() {
    // first() must not be called on an empty list, so both uses below depend on this flag. The
    // first entry is shown as the biggest category, which relies on byCategory() putting the
    // largest total first.
    const bool anyTotal = !loaded_.totals.isEmpty();
    tiles()->setCards({
        new AppStatCard(QStringLiteral("payments"), QStringLiteral("Total gastado"),
                        Money::format(loaded_.total), expensePeriodCaption(period_),
                        AppColorRole::danger),
        countTile(QStringLiteral("receipt_long"), QStringLiteral("Cantidad de gastos"),
                  loaded_.rows.size(), QStringLiteral("Registrados en el período"),
                  AppColorRole::accent),
        new AppStatCard(
            QStringLiteral("category"), QStringLiteral("Mayor categoría"),
            anyTotal ? loaded_.totals.first().category : QStringLiteral("—"),
            anyTotal ? Money::format(loaded_.totals.first().total) : QStringLiteral("Sin gastos"),
            AppColorRole::warning),
    });
}

// Callable from code as well as from the filter's own callback, hence setting the control too: the
// highlighted option and `period_` stay the same.
void ExpensesPage::setPeriod(ExpensePeriod period) {
    period_ = period;
    periodFilter_->setCurrent(periodValue(period));
    load();
}

// None lifts the category filter, as the chip "Todas" does.
void ExpensesPage::setCategory(const std::optional<QString>& category) {
    category_ = category;
    load();
}

// The categories and the register's state are read before the dialog opens and handed to it as
// they were then. Passing no expense records a new one.
void ExpensesPage::openForm(const std::optional<Expense>& expense) {
    const QStringList categories = ExpenseRepository().categories();
    const bool registerOpen = RegisterRepository().hasOpen();
    // The page may be destroyed while the dialog waits for an answer. The guarded pointer turns
    // null in that case, and save() is not called on a dead page.
    const QPointer<ExpensesPage> alive(this);
    const std::optional<ExpenseDialog::Result> result =
        ExpenseDialog::ask(this, expense, categories, registerOpen);
    if (alive && result)
        save(*result);
}

void ExpensesPage::save(const ExpenseDialog::Result& result) {
    const AuthService& auth = AuthService::instance();
    Expense expense = result.expense;
    // An expense without an id is new. Only then is the current user's name written, so correcting
    // somebody else's expense keeps the name it was recorded under.
    const bool adding = !expense.id;
    if (adding)
        expense.userName = auth.currentUserName();
    const std::optional<qint64> userId = auth.currentUserId();
    // On failure the method stops here, with neither the success toast nor a reload.
    if (!guarded(
            this, [&] { ExpenseRepository().save(expense, result.fromRegister, userId); },
            QStringLiteral("No se pudo guardar: ")))
        return;
    AppToast::success(
        this, adding ? QStringLiteral("Gasto registrado") : QStringLiteral("Gasto actualizado"));
    load();
}

// The question comes first, then the id check: an expense that has no id cannot be deleted, and
// the optional must hold a value before it is dereferenced below.
void ExpensesPage::remove(const Expense& expense) {
    if (!confirmed(QStringLiteral("¿Eliminar el gasto de ") + Money::format(expense.amount) +
                   QStringLiteral("?")) ||
        !expense.id)
        return;
    const qint64 id = *expense.id;
    if (!guarded(
            this, [id] { ExpenseRepository().remove(id); },
            QStringLiteral("No se pudo eliminar: ")))
        return;
    AppToast::success(this, QStringLiteral("Gasto eliminado"));
    load();
}
