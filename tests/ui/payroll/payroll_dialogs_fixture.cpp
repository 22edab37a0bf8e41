/*
 * Drives the modal payroll dialogs from a test. Each opener first leaves a callback for the next
 * dialog and then makes the call or click that opens it, because that call answers only when the
 * dialog is done. The callback gets the dialog and the body widget found inside it. The remaining
 * helpers type into fields and press buttons with simulated input, the way a user would.
 */
#include "payroll_dialogs_fixture.h"

#include "data/finance/payroll_repository.h"
#include "support/ui_helpers.h"
#include "ui/payroll/employee_form.h"
#include "ui/payroll/payroll_line_editor.h"
#include "ui/payroll/payroll_rules_dialog.h"
#include "ui/payroll/payroll_run_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Takes act by value into the callback, which runs after this function has returned. The next
// overlay must be an AppDialog, since the cast is not checked, and act gets null if the dialog
// holds no Body. A dialog that act leaves open is rejected, so the opening call can return.
template <typename Body>
void onNextDialog(const std::function<void(AppDialog*, Body*)>& act,
                  const QWidget* besides = nullptr) {
    whenDialogOpens(
        [act](AppModalOverlay* overlay) {
            auto* dialog = static_cast<AppDialog*>(overlay);
            act(dialog, dialog->findChild<Body*>());
            if (dialog->isVisible())
                dialog->reject();
        },
        besides);
}

}  // namespace

PayrollDialogsHarness::PayrollDialogsHarness() : host(showHost(new QWidget, 1366, 768)) {}

// Runs before the members are destroyed, so the windows close while the temporary company still
// exists.
PayrollDialogsHarness::~PayrollDialogsHarness() {
    closeAllWindows();
}

qint64 PayrollDialogsHarness::addEmployee(const QString& name, double salary,
                                          const QString& frequency) {
    Employee employee;
    employee.name = name;
    employee.position = QStringLiteral("Cajera");
    employee.salary = salary;
    employee.frequency = frequency;
    return PayrollRepository().createEmployee(employee);
}

QList<PayrollItem> PayrollDialogsHarness::draft() {
    return PayrollRepository().draftFor();
}

bool PayrollDialogsHarness::withRunDialog(
    const QList<PayrollItem>& lines, const std::function<void(AppDialog*, PayrollRunDialog*)>& act,
    const QDate& today) {
    onNextDialog<PayrollRunDialog>(act);
    return PayrollRunDialog::run(host, lines, QStringLiteral("Marta"), today);
}

void PayrollDialogsHarness::editRow(
    AppDialog* runDialog, PayrollRunDialog* body, int row,
    const std::function<void(AppDialog*, PayrollLineEditor*)>& act) {
    // The run dialog is already open at this point, so it is named here to tell it apart from the
    // editor about to open.
    onNextDialog<PayrollLineEditor>(act, runDialog);
    QTest::mouseClick(body->rows().at(row), Qt::LeftButton);
}

void PayrollDialogsHarness::typeBonus(AppDialog* runDialog, PayrollRunDialog* body, int row,
                                      const QString& bonus) {
    // The callback borrows bonus by reference, so it has to run before editRow returns.
    editRow(runDialog, body, row, [&](AppDialog* editor, PayrollLineEditor* fields) {
        typeInto(fields->bonusField(), bonus);
        press(editor);
    });
}

void PayrollDialogsHarness::pressSave(AppDialog* dialog, PayrollRunDialog* body) {
    press(dialog);
    EXPECT_TRUE(waitUntil([body] { return !body->saving(); }));
}

std::optional<Employee> PayrollDialogsHarness::withEmployeeForm(
    const std::optional<Employee>& employee,
    const std::function<void(AppDialog*, EmployeeForm*)>& act) {
    onNextDialog<EmployeeForm>(act);
    return EmployeeForm::ask(host, employee);
}

std::optional<PayrollRules> PayrollDialogsHarness::withRulesDialog(
    const PayrollRules& rules, const std::function<void(AppDialog*, PayrollRulesDialog*)>& act) {
    onNextDialog<PayrollRulesDialog>(act);
    return PayrollRulesDialog::ask(host, rules);
}

void PayrollDialogsHarness::typeInto(QLineEdit* field, const QString& text) {
    field->selectAll();
    // Backspace removes the selection. It matters when text is empty: keyClicks then types
    // nothing, and the field must still end up blank.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void PayrollDialogsHarness::press(AppDialog* dialog) {
    QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
}
