/*
 * Drives the payroll page as a user would, for the suites that inherit the harness. Employees and
 * runs are written straight through the repositories, the page is shown in a host window, and its
 * rows, segments and dialogs are then worked with simulated clicks and keys. What is shown is read
 * from the page's lists, what is stored from fresh repositories. showPage has to come before
 * anything that touches `page`, and the answer to a dialog has to be armed before the click that
 * opens it.
 */
#include "payroll_page_fixture.h"

#include "data/finance/expense_repository.h"
#include "data/finance/payroll_repository.h"
#include "support/ui_helpers.h"
#include "ui/payroll/payroll_page.h"
#include "ui/payroll/payroll_run_detail.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

template <typename T>
AppCell cellUnder(const AppDataList<T>* list, int row, const QString& header) {
    // A row of -1, which indexOf gives for a name that is not listed, skips the loop and ends in
    // the failure below, as an unknown header does. The failure is not fatal: the caller gets an
    // empty cell and the test runs on.
    const QAbstractItemModel* model = list->table()->model();
    for (int column = 0; row >= 0 && column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return list->cellAt(row, column);
    ADD_FAILURE() << "no cell " << header.toStdString() << " in row " << row;
    return {};
}

}  // namespace

PayrollPageHarness::~PayrollPageHarness() {
    // The body runs before the members are destroyed, so the windows are closed while the company
    // and the fixed clock still exist.
    closeAllWindows();
}

qint64 PayrollPageHarness::addEmployee(const QString& name, double salary, const QString& frequency,
                                       bool active, const QString& identity,
                                       const QString& position) {
    Employee employee;
    employee.name = name;
    employee.salary = salary;
    employee.frequency = frequency;
    employee.active = active;
    employee.identity = identity;
    employee.position = position;
    // The write goes past the page, so a page already on screen has to load again before it lists
    // the employee.
    return PayrollRepository().createEmployee(employee);
}

PayrollRun PayrollPageHarness::saveRun(bool paid, const QString& period) {
    const PayrollRepository payroll;
    return payroll.save(payroll.draftFor(), QStringLiteral("Transferencia"), paid, period,
                        QStringLiteral("Admin"));
}

QList<Expense> PayrollPageHarness::payrollExpenses() const {
    QList<Expense> found;
    for (const Expense& expense : ExpenseRepository().list())
        if (expense.category == PayrollRepository::kExpenseCategory)
            found.append(expense);
    return found;
}

QList<Employee> PayrollPageHarness::storedEmployees() const {
    return PayrollRepository().employees();
}

QList<PayrollRun> PayrollPageHarness::storedRuns() const {
    return PayrollRepository().runs();
}

PayrollPage* PayrollPageHarness::showPage(int width, int height) {
    // A second call overwrites `page` and `host` without deleting the old ones, so a test that
    // shows the page twice deletes the host in between.
    page = new PayrollPage;
    host = showHost(page, width, height);
    settle();
    return page;
}

void PayrollPageHarness::settle() const {
    EXPECT_TRUE(waitUntil([this] { return page->settled(); }));
    settleLayouts();
}

QStringList PayrollPageHarness::employeesListed() const {
    QStringList names;
    for (const Employee& employee : page->employeeList()->rows())
        names << employee.name;
    return names;
}

QStringList PayrollPageHarness::runsListed() const {
    QStringList references;
    for (const PayrollRun& run : page->runList()->rows())
        references << run.reference;
    return references;
}

AppCell PayrollPageHarness::employeeCell(const QString& name, const QString& header) const {
    // The position in the list's rows doubles as the table row. Of two equal names the first is
    // read.
    return cellUnder(page->employeeList(), static_cast<int>(employeesListed().indexOf(name)),
                     header);
}

AppCell PayrollPageHarness::runCell(const QString& reference, const QString& header) const {
    return cellUnder(page->runList(), static_cast<int>(runsListed().indexOf(reference)), header);
}

QStringList PayrollPageHarness::figures() const {
    return statCardFigures(page->tiles());
}

void PayrollPageHarness::showRuns() {
    QTest::mouseClick(page->viewSwitch()->segments().at(1), Qt::LeftButton);
    QTest::qWait(200);  // the segment's fill slides over
    settleLayouts();
}

void PayrollPageHarness::typeInto(QLineEdit* field, const QString& text) {
    // Replaces the content through key events, so the field reacts as it does to a user's typing.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void PayrollPageHarness::confirmNext(const QString& expected, const QWidget* besides) {
    // The callback runs after this method has returned, so it holds its own copy of `expected`.
    whenDialogOpens(
        [expected](AppModalOverlay* overlay) {
            // Whitespace is folded on both sides, so a line break inside the message does not
            // matter. A mismatch is recorded and the click below still answers the dialog.
            EXPECT_TRUE(visibleTexts(overlay).simplified().contains(expected.simplified()))
                << visibleTexts(overlay).toStdString();
            QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
        },
        besides);
}

void PayrollPageHarness::onNextDialog(const std::function<void(AppModalOverlay*)>& act) {
    whenDialogOpens([act](AppModalOverlay* overlay) {
        act(overlay);
        if (overlay->isVisible())
            overlay->reject();
    });
}

void PayrollPageHarness::deleteEmployeeRow(const QString& name) {
    const int row = static_cast<int>(employeesListed().indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    // In an employee's row action 0 of 2 edits and action 1 of 2 deletes; a run's row has a single
    // action.
    clickListAction(page->employeeList(), row, 1, 2);
    settle();
}

void PayrollPageHarness::editEmployeeRow(const QString& name) {
    const int row = static_cast<int>(employeesListed().indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    clickListAction(page->employeeList(), row, 0, 2);
    settle();
}

void PayrollPageHarness::deleteRunRow(const QString& reference) {
    const int row = static_cast<int>(runsListed().indexOf(reference));
    ASSERT_GE(row, 0) << reference.toStdString();
    clickListAction(page->runList(), row, 0, 1);
    settle();
}

void PayrollPageHarness::openRunRow(const QString& reference,
                                    const std::function<void(PayrollRunDetail*)>& act) {
    const int row = static_cast<int>(runsListed().indexOf(reference));
    ASSERT_GE(row, 0) << reference.toStdString();
    bool opened = false;
    // The callback refers to locals of this method, so the click below has to carry the dialog
    // through to its close before it returns. `opened` is read right after it. With another kind
    // of dialog the assertion leaves just the callback, and `opened` stays false.
    onNextDialog([&](AppModalOverlay* overlay) {
        auto* detail = qobject_cast<PayrollRunDetail*>(overlay);
        ASSERT_NE(detail, nullptr);
        opened = true;
        act(detail);
    });
    QTableView* table = page->runList()->table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(row, 0)).center());
    EXPECT_TRUE(opened) << "no detail for " << reference.toStdString();
    settle();
}
