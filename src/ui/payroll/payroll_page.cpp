/*
 * Shows the employees and the payroll runs of the business, one view at a time, under four summary
 * tiles. load() reads employees, runs and deduction rules together, and take() stores them in
 * loaded_, from which the tiles, lists and dialogs are fed. Changes to employees and rules,
 * payments and deletions go through write(), which accepts one at a time on writes_ and is
 * followed by a new load(), whether it succeeded or failed. A new run is saved by its own dialog,
 * after which the page only reloads.
 */
#include "ui/payroll/payroll_page.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "core/money.h"
#include "data/company/database_task.h"
#include "data/finance/payroll_repository.h"
#include "db/app_exec.h"
#include "ui/payroll/employee_form.h"
#include "ui/payroll/payroll_rules_dialog.h"
#include "ui/payroll/payroll_run_detail.h"
#include "ui/payroll/payroll_run_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/list_card.h"
#include "ui/shared/layout/scrolling_column.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/edit_delete_actions.h"
#include "ui/shared/text/app_label.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
// The limit itself still gives two columns: 1000 shows 2 in a row, 1001 shows 4.
constexpr int kFourInARowAbove = 1000;
// An employee row carries two actions, edit and delete, while a run row carries only delete, hence
// the two widths.
constexpr int kEmployeeActionsWidth = 90;
constexpr int kRunActionsWidth = 48;

const QString kGroups = QStringLiteral("groups");
const QString kDash = QStringLiteral("—");
const QString kLoadFailed = QStringLiteral("No se pudo cargar: ");
const QString kSaveFailed = QStringLiteral("No se pudo guardar: ");
const QString kDeleteFailed = QStringLiteral("No se pudo eliminar: ");
const QString kNewEmployee = QStringLiteral("Nuevo empleado");
const QString kNewRun = QStringLiteral("Nueva planilla");

// Stands for a view inside the segmented switch. buildContent() compares the value that comes back
// against this same function, so both directions must keep using it.
QVariant viewValue(PayrollPage::View view) {
    return view == PayrollPage::View::employees ? QStringLiteral("empleados")
                                                : QStringLiteral("planillas");
}

// Whatever is neither fortnightly nor weekly reads as monthly, including an empty or unknown text.
QString frequencyLabel(const QString& frequency) {
    if (frequency == Employee::kFortnightly)
        return QStringLiteral("Quincenal");
    if (frequency == Employee::kWeekly)
        return QStringLiteral("Semanal");
    return QStringLiteral("Mensual");
}

AppCell pill(const QString& text, AppColorRole ink) {
    return {.text = text, .ink = ink, .pill = true};
}

// The second line joins only the details that are filled in, so an employee with a phone and no
// identity shows the phone alone, without a stray separator. The badge is the first letter of the
// name in upper case, or "?" when there is no name, and it is muted for an inactive employee.
AppCell employeeCell(const Employee& employee) {
    QStringList details;
    for (const QString& detail : {employee.identity, employee.phone})
        if (!detail.isEmpty())
            details << detail;
    return AppCell{
        .text = employee.name,
        .bold = true,
        .subtitle = details.join(QStringLiteral("  ·  ")),
        .badge = employee.name.isEmpty() ? QStringLiteral("?") : employee.name.left(1).toUpper(),
        .badgeInk = employee.active ? AppColorRole::accent : AppColorRole::muted};
}

// The empty state of a card with the button that fills it.
QWidget* emptyWith(AppEmptyState* state, QWidget* button) {
    auto* empty = new QWidget;
    auto* layout = columnLayout(empty, 4, QMargins(0, 0, 0, 12));
    layout->addWidget(state);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    return empty;
}

QWidget* cardOf(const QList<QWidget*>& parts) {
    return new ListCard(parts);
}

}  // namespace

// The order of the body matters: buildContent() creates search_, the switch, the cards and the
// lists, which followModule(), showView() and load() rely on afterwards.
PayrollPage::PayrollPage(QWidget* parent) : ModulePage(kModuleLabel, parent), writes_(addLine()) {
    QVBoxLayout* column = scrollingColumn(this, kMargin, kGap);

    rulesButton_ = appOutlinedButton(
        QStringLiteral("Deducciones"), [this] { guarded(this, [this] { editRules(); }); },
        QStringLiteral("rule"));
    // The button starts without a handler because showView() gives it its text, icon and action
    // for the current view.
    mainButton_ = new AppPrimaryButton(QStringLiteral("person_add"), kNewEmployee, {});
    column->addWidget(new AppPageHeader(
        kGroups, QStringLiteral("Empleados y planilla"),
        QStringLiteral("Registrá a tu gente una vez y pagale cada período. Al pagar, la planilla "
                       "entra como gasto y cuadra con las finanzas."),
        {rulesButton_, mainButton_}));
    writeBar_ = appBusyBar(*writes_);
    column->addWidget(writeBar_, 0, Qt::AlignHCenter);
    column->addWidget(behindFirstRead(buildContent()));
    column->addStretch();

    followModule({search_});
    showView();
    load();
}

QWidget* PayrollPage::buildContent() {
    auto* content = new QWidget;
    auto* layout = columnLayout(content, kGap);
    tiles_ = new AppCardGrid([](int width, int) { return width > kFourInARowAbove ? 4 : 2; });
    layout->addWidget(tiles_);
    // Takes its starting value from view_, and the showView() at the end of the constructor brings
    // the cards and the main button in line with it.
    viewSwitch_ = new AppSegmented(
        {{QStringLiteral("Empleados"), viewValue(View::employees)},
         {QStringLiteral("Planillas pagadas"), viewValue(View::runs)}},
        viewValue(view_), [this](const QVariant& value) {
            guarded(this, [&] {
                // Two segments exist, so a value other than the one for employees means the runs.
                setView(value == viewValue(View::employees) ? View::employees : View::runs);
            });
        });
    layout->addWidget(viewSwitch_, 0, Qt::AlignLeft);
    // Both cards are built once and stay in the layout. Switching views only hides one and shows
    // the other, so the search text and the rows are kept.
    employeesCard_ = buildEmployeesCard();
    layout->addWidget(employeesCard_);
    runsCard_ = buildRunsCard();
    layout->addWidget(runsCard_);
    return content;
}

QWidget* PayrollPage::buildEmployeesCard() {
    // Typing filters the employees already in memory through showEmployees() and does not read the
    // database again.
    search_ =
        new AppSearchField(QStringLiteral("Buscar por nombre, puesto o identidad..."),
                           [this](const QString&) { guarded(this, [this] { showEmployees(); }); });
    // Has to come before cardOf(), which is handed employeeList_; the same holds for runList_ in
    // buildRunsCard().
    buildEmployeeList();
    return cardOf({new AppCardTitle(QStringLiteral("badge"), QStringLiteral("Empleados")), search_,
                   employeeList_});
}

QWidget* PayrollPage::buildRunsCard() {
    buildRunList();
    return cardOf({new AppCardTitle(QStringLiteral("history"), QStringLiteral("Planillas"),
                                    AppColorRole::teal),
                   runList_});
}

void PayrollPage::buildEmployeeList() {
    employeeList_ = new AppDataList<Employee>({
        {.header = QStringLiteral("Empleado"),
         .cell = [](const Employee& employee) { return employeeCell(employee); },
         .flex = 5,
         .cardTitle = true},
        {.header = QStringLiteral("Puesto"),
         .cell =
             [](const Employee& employee) {
                 return AppCell{.text = employee.position.isEmpty() ? kDash : employee.position};
             },
         .flex = 3},
        {.header = QStringLiteral("Paga"),
         .cell =
             [](const Employee& employee) {
                 return AppCell{.text = frequencyLabel(employee.frequency)};
             },
         .whole = true},
        {.header = QStringLiteral("Sueldo"),
         .cell =
             [](const Employee& employee) {
                 return AppCell{.text = Money::format(employee.salary), .bold = true};
             },
         .rightAligned = true,
         .whole = true},
        {.header = QStringLiteral("Estado"),
         .cell =
             [](const Employee& employee) {
                 return employee.active ? pill(QStringLiteral("Activo"), AppColorRole::teal)
                                        : pill(QStringLiteral("Inactivo"), AppColorRole::muted);
             },
         .whole = true},
    });
    employeeList_->setActions(
        [this](const Employee& employee) {
            // Each action captures its own copy of the employee, so it does not depend on the row
            // reference, which is only a parameter of this callback.
            return editDeleteActions(
                this, QStringLiteral("Editar"), [this, employee] { editEmployee(employee); },
                QStringLiteral("Eliminar"), [this, employee] { deleteEmployee(employee); });
        },
        kEmployeeActionsWidth);
    // The button here opens the same empty form as the main button of the page, by passing no
    // employee.
    employeeList_->setEmpty(emptyWith(
        new AppEmptyState(
            kGroups, QStringLiteral("No hay empleados"),
            QStringLiteral("Registralos con su sueldo y la planilla se arma sola cada período.")),
        new AppPrimaryButton(QStringLiteral("person_add"), kNewEmployee,
                             [this] { guarded(this, [this] { editEmployee(std::nullopt); }); })));
}

void PayrollPage::buildRunList() {
    runList_ = new AppDataList<PayrollRun>({
        {.header = QStringLiteral("Planilla"),
         .cell =
             [](const PayrollRun& run) {
                 return AppCell{.text = run.reference,
                                .bold = true,
                                .subtitle = run.date.toString(QStringLiteral("dd/MM/yyyy"))};
             },
         .flex = 3,
         .cardTitle = true},
        {.header = QStringLiteral("Período"),
         .cell =
             [](const PayrollRun& run) {
                 return AppCell{.text = run.period.isEmpty() ? kDash : run.period};
             },
         .flex = 4},
        {.header = QStringLiteral("Bruto"),
         .cell =
             [](const PayrollRun& run) {
                 return AppCell{.text = Money::format(run.gross), .ink = AppColorRole::muted};
             },
         .rightAligned = true,
         .whole = true},
        {.header = QStringLiteral("Deducciones"),
         .cell =
             [](const PayrollRun& run) {
                 // The minus is only text put before the formatted amount; run.deductions itself
                 // is not negated.
                 return AppCell{.text = QStringLiteral("− ") + Money::format(run.deductions)};
             },
         .rightAligned = true,
         .whole = true},
        {.header = QStringLiteral("Neto pagado"),
         .cell =
             [](const PayrollRun& run) {
                 return AppCell{.text = Money::format(run.net), .bold = true};
             },
         .rightAligned = true,
         .whole = true},
        {.header = QStringLiteral("Estado"),
         .cell =
             [](const PayrollRun& run) {
                 return run.isPaid() ? pill(QStringLiteral("Pagada"), AppColorRole::teal)
                                     : pill(QStringLiteral("Borrador"), AppColorRole::warning);
             },
         .whole = true},
    });
    runList_->setActions(
        [this](const PayrollRun& run) {
            // The outer lambda holds the run by value because it is called later, on the click.
            // The inner one may use references, since guarded() runs it before returning.
            return QList<AppListAction>{{QStringLiteral("delete"), QStringLiteral("Eliminar"),
                                         AppColorRole::danger,
                                         [this, run] { guarded(this, [&] { deleteRun(run); }); }}};
        },
        kRunActionsWidth);
    // A tap opens the detail of the run, and from there a payment can be started.
    runList_->setOnTap([this](const PayrollRun& run) { guarded(this, [&] { openRun(run); }); });
    runList_->setEmpty(emptyWith(
        new AppEmptyState(
            QStringLiteral("receipt_long"), QStringLiteral("No has corrido ninguna planilla"),
            QStringLiteral(
                "Al armarla se calculan las deducciones y al pagarla entra como gasto.")),
        new AppPrimaryButton(QStringLiteral("add"), kNewRun,
                             [this] { guarded(this, [this] { newRun(); }); })));
}

// Uses nothing but the database it is handed and returns plain values, leaving the widgets to
// take(). Reading the three parts in one go means the tiles, the lists and the rules dialog start
// from the same load.
PayrollPage::Loaded PayrollPage::read(AppDb& db) {
    const PayrollRepository payroll(&db);
    Loaded loaded;
    loaded.employees = payroll.employees();
    loaded.runs = payroll.runs();
    loaded.rules = payroll.rules();
    return loaded;
}

// Adds up monthlyBase() rather than the salary, because a salary is that of one pay period and may
// be weekly or fortnightly. Active employees with bases of 10,000 and 8,000 plus an inactive one
// with 5,000 give 18,000; an empty list gives 0.
double PayrollPage::monthlyCost(const QList<Employee>& employees) {
    double cost = 0;
    for (const Employee& employee : employees)
        if (employee.active)
            cost += employee.monthlyBase();
    return cost;
}

// Blank text, or only spaces, returns the whole list. Otherwise name and position are compared in
// lower case and identity as typed, and one hit is enough. Typing " CAJ " is trimmed and folded to
// "caj", which finds the position "Cajera". The order of the employees is kept.
QList<Employee> PayrollPage::matching(const QList<Employee>& employees, const QString& search) {
    const QString typed = search.trimmed();
    if (typed.isEmpty())
        return employees;
    const QString folded = typed.toLower();
    QList<Employee> found;
    for (const Employee& employee : employees)
        if (employee.name.toLower().contains(folded) ||
            employee.position.toLower().contains(folded) || employee.identity.contains(typed))
            found.append(employee);
    return found;
}

// Ends in take(), so whatever changes stored data only has to call this to refresh the whole page.
void PayrollPage::load() {
    loadWith<Loaded>(&PayrollPage::read, [this](Loaded loaded) { take(std::move(loaded)); });
}

void PayrollPage::take(Loaded loaded) {
    // Must come first, since rebuildTiles() and showEmployees() read from loaded_ and not from the
    // argument, which is moved from here.
    loaded_ = std::move(loaded);
    rebuildTiles();
    // Goes through the filter instead of setting the rows directly, so a search still typed in the
    // field survives a reload.
    showEmployees();
    runList_->setRows(loaded_.runs);
}

// Counts over the full lists in loaded_, so the search field has no effect on the tiles. With 5
// employees of whom 4 are active, the first tile shows 4 and its caption "1 inactivos".
void PayrollPage::rebuildTiles() {
    qsizetype active = 0;
    for (const Employee& employee : loaded_.employees)
        active += employee.active ? 1 : 0;
    const qsizetype inactive = loaded_.employees.size() - active;
    double paidTotal = 0;
    qsizetype paidCount = 0;
    // Only paid runs add their net to the total. The rest are counted as drafts by subtraction: 6
    // runs with 4 paid leave 2 drafts.
    for (const PayrollRun& run : loaded_.runs)
        if (run.isPaid()) {
            paidTotal += run.net;
            ++paidCount;
        }
    const qsizetype drafts = loaded_.runs.size() - paidCount;
    auto* draftsCard = new AppStatCard(
        QStringLiteral("edit_note"), QStringLiteral("Borradores"), QString::number(drafts),
        drafts == 0 ? QStringLiteral("Todo al día") : QStringLiteral("Sin marcar como pagadas"),
        AppColorRole::warning);
    // The card is kept in a variable so its caption can be recoloured before it joins the others:
    // teal when no draft is pending, warning otherwise.
    draftsCard->captionLabel()->setTextStyle(
        {12, 600, drafts == 0 ? AppInk(AppColorRole::teal) : AppColorRole::warning});
    tiles_->setCards({
        new AppStatCard(kGroups, QStringLiteral("Empleados activos"), QString::number(active),
                        inactive > 0 ? QString::number(inactive) + QStringLiteral(" inactivos")
                                     : QStringLiteral("Todos en planilla"),
                        AppColorRole::accent),
        new AppStatCard(QStringLiteral("payments"), QStringLiteral("Costo mensual"),
                        Money::format(monthlyCost(loaded_.employees)),
                        QStringLiteral("Sueldos, sin deducciones"), AppColorRole::danger),
        new AppStatCard(QStringLiteral("task_alt"), QStringLiteral("Pagado en planillas"),
                        Money::format(paidTotal),
                        QString::number(paidCount) + QStringLiteral(" planillas"),
                        AppColorRole::teal),
        draftsCard,
    });
}

// Called after each load and on each change of the search text; it needs both search_ and
// employeeList_ to exist.
void PayrollPage::showEmployees() {
    employeeList_->setRows(matching(loaded_.employees, search_->text()));
}

void PayrollPage::setView(View view) {
    view_ = view;
    showView();
}

// Brings the switch, the two cards and the main button in line with view_. The constructor calls
// it for the first view and setView() for later ones, so view_ must be set beforehand.
void PayrollPage::showView() {
    const bool employees = view_ == View::employees;
    viewSwitch_->setCurrent(viewValue(view_));
    employeesCard_->setVisible(employees);
    runsCard_->setVisible(!employees);
    mainButton_->setText(employees ? kNewEmployee : kNewRun);
    mainButton_->setIconName(employees ? QStringLiteral("person_add") : QStringLiteral("add"));
    // The lambda captures the view as it is now, so the button's action is right only as long as a
    // change of view_ is followed by another showView().
    mainButton_->setOnPressed([this, employees] {
        guarded(this, [this, employees] {
            if (employees)
                editEmployee(std::nullopt);
            else
                newRun();
        });
    });
}

// Runs one change to the stored data. work receives a repository over the task's database and its
// result is passed to done, under guarded(). On failure the user sees the failure text followed by
// the reason. T is the type work returns; work without a result of its own returns true, which
// done then ignores.
template <typename T>
void PayrollPage::write(std::function<T(const PayrollRepository&)> work,
                        std::function<void(T)> done, const QString& failure) {
    // A second change is turned down with a warning and is not queued, so the user has to repeat
    // it once the first has finished.
    if (writes_->busy()) {
        AppToast::warning(this, QStringLiteral("Esperá a que termine de guardar lo anterior."));
        return;
    }
    // The callers capture values in work and done, not references to their locals, because both
    // may be called after the caller has returned.
    writes_->run<T>(
        [work = std::move(work)](AppDb& db, TaskProgress&) { return work(PayrollRepository(&db)); },
        [this, done = std::move(done)](T value) { guarded(this, [&] { done(std::move(value)); }); },
        [this, failure](const QString& sentence) {
            AppToast::error(this, failure + sentence);
            // Reads again after a failure too, so the page shows what is stored and not what was
            // attempted.
            load();
        });
}

// Serves both registering and correcting: without an employee the form starts empty, and the id of
// what comes back decides between create and update.
void PayrollPage::editEmployee(const std::optional<Employee>& employee) {
    // The page can be destroyed while the dialog waits for an answer. The pointer then turns null,
    // so it must be checked before any member is used. The other methods that open a dialog do the
    // same.
    const QPointer<PayrollPage> self(this);
    const std::optional<Employee> typed = EmployeeForm::ask(this, employee);
    if (!self || !typed)
        return;
    const Employee stored = *typed;
    // An edited employee keeps their id, so a missing one means a new employee. It is worked out
    // here because the closing message needs it after the write.
    const bool adding = !stored.id;
    write<bool>(
        [stored](const PayrollRepository& payroll) {
            if (stored.id)
                payroll.updateEmployee(stored);
            else
                payroll.createEmployee(stored);
            return true;
        },
        [this, adding](bool) {
            load();
            AppToast::success(this, adding ? QStringLiteral("Empleado registrado")
                                           : QStringLiteral("Empleado actualizado"));
        },
        kSaveFailed);
}

// Asks first, then lets the repository decide between removing and deactivating. Its answer picks
// the message: true for removed, false for only deactivated, and both count as success.
void PayrollPage::deleteEmployee(const Employee& employee) {
    const QPointer<PayrollPage> self(this);
    const std::optional<bool> sure = confirmDialog(
        this, QStringLiteral("¿Eliminar a \"") + employee.name +
                  QStringLiteral("\"? Si ya salió en alguna planilla solo se desactiva, para no "
                                 "perder el historial de lo que se le pagó."));
    // Closing the dialog without an answer counts as no. An employee without an id has no stored
    // row to delete, so nothing is done.
    if (!self || !sure.value_or(false) || !employee.id)
        return;
    const qint64 id = *employee.id;
    write<bool>([id](const PayrollRepository& payroll) { return payroll.deleteEmployee(id); },
                [this](bool deleted) {
                    load();
                    AppToast::success(
                        this, deleted ? QStringLiteral("Empleado eliminado")
                                      : QStringLiteral(
                                            "Empleado desactivado (tiene planillas registradas)"));
                },
                kDeleteFailed);
}

// Reads the draft lines, lets PayrollRunDialog work on them and reloads if it reports a save. This
// path does not use write().
void PayrollPage::newRun() {
    // Looks at the employees of the last load, whatever the search field shows, and stops before a
    // dialog opens if none is active.
    const bool anyActive = std::any_of(loaded_.employees.cbegin(), loaded_.employees.cend(),
                                       [](const Employee& employee) { return employee.active; });
    if (!anyActive) {
        AppToast::warning(this,
                          QStringLiteral("Primero registrá a tus empleados y ponéles su sueldo."));
        return;
    }
    QList<PayrollItem> lines;
    // When the lines cannot be read, guarded() returns false and the method ends, so the dialog
    // does not open on an empty draft.
    if (!guarded(
            this, [&] { lines = PayrollRepository().draftFor(); }, kLoadFailed))
        return;
    const QPointer<PayrollPage> self(this);
    // Only tells whether the run was saved, so the page gets the new run from load() instead of
    // adding it to the list itself.
    const bool saved = PayrollRunDialog::run(this, lines, AuthService::instance().currentUserName(),
                                             Clock::today());
    if (!self || !saved)
        return;
    load();
    AppToast::success(this, QStringLiteral("Planilla guardada"));
}

// Fetches the lines of the run on demand, as loaded_ holds the runs without asking for their
// items. A run without an id has nothing to look up.
void PayrollPage::openRun(const PayrollRun& run) {
    if (!run.id)
        return;
    QList<PayrollItem> lines;
    if (!guarded(
            this, [&] { lines = PayrollRepository().itemsOf(*run.id); }, kLoadFailed))
        return;
    const QPointer<PayrollPage> self(this);
    // True means the user asked to pay. payRun() then asks for confirmation, so a payment takes
    // two separate answers.
    const bool pay = PayrollRunDetail::ask(this, run, lines);
    if (self && pay)
        payRun(run);
}

// The confirmation names the net amount, which is what gets booked as an expense, not the gross.
void PayrollPage::payRun(const PayrollRun& run) {
    const QPointer<PayrollPage> self(this);
    const std::optional<bool> sure = confirmActionDialog(
        this,
        QStringLiteral("Se va a registrar un gasto de ") + Money::format(run.net) +
            QStringLiteral(" en la categoría Planilla. Es la plata que sale del negocio, así que "
                           "va a aparecer en el informe de ganancias. ¿Marcar ") +
            run.reference + QStringLiteral(" como pagada?"),
        QStringLiteral("Marcar pagada"));
    if (!self || !sure.value_or(false))
        return;
    // Taken before the write and captured by value, so the work itself does not have to reach for
    // the signed-in user.
    const QString name = AuthService::instance().currentUserName();
    write<bool>(
        [run, name](const PayrollRepository& payroll) { return payroll.markPaid(run, name); },
        [this, run](bool booked) { paid(run, booked); },
        QStringLiteral("No se pudo registrar el pago: "));
}

void PayrollPage::paid(const PayrollRun& run, bool booked) {
    // Reloads in both cases. When nothing was booked, the list still showed the run as a draft
    // that had already changed elsewhere, so it needs the new state just as much.
    load();
    if (booked)
        AppToast::success(this, QStringLiteral("Planilla ") + run.reference +
                                    QStringLiteral(" pagada y registrada"));
    else
        AppToast::warning(this, QStringLiteral("La planilla ") + run.reference +
                                    QStringLiteral(" ya no es un borrador: la pagaron desde otra "
                                                   "caja. No se registró otro gasto."));
}

// Works for drafts and paid runs alike; only the question differs, because deleting a paid run
// also takes its expense away.
void PayrollPage::deleteRun(const PayrollRun& run) {
    const QPointer<PayrollPage> self(this);
    QString message =
        QStringLiteral("¿Eliminar la planilla ") + run.reference + QStringLiteral("?");
    if (run.isPaid())
        message += QStringLiteral(
            " También se quita su gasto, para que las finanzas no queden "
            "con un gasto sin respaldo.");
    const std::optional<bool> sure = confirmDialog(this, message);
    if (!self || !sure.value_or(false))
        return;
    write<bool>(
        [run](const PayrollRepository& payroll) {
            payroll.deleteRun(run);
            return true;
        },
        [this](bool) {
            load();
            AppToast::success(this, QStringLiteral("Planilla eliminada"));
        },
        kDeleteFailed);
}

// Opens the dialog with the rules of the last load. The load() after saving refreshes them, so the
// next opening starts from what was just stored.
void PayrollPage::editRules() {
    const QPointer<PayrollPage> self(this);
    const std::optional<PayrollRules> typed = PayrollRulesDialog::ask(this, loaded_.rules);
    if (!self || !typed)
        return;
    const PayrollRules rules = *typed;
    write<bool>(
        [rules](const PayrollRepository& payroll) {
            payroll.saveRules(rules);
            return true;
        },
        [this](bool) {
            load();
            AppToast::success(this, QStringLiteral("Reglas de deducción guardadas"));
        },
        kSaveFailed);
}
