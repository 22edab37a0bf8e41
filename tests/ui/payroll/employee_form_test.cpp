/*
 * Checks what the employee form shows, what it reads back and when it lets the user save. Apart
 * from the pay period case, which builds bare forms, the tests hand withEmployeeForm a callback
 * that types and clicks while the dialog is open. The optional that comes back holds the employee
 * read from the fields, or nothing when the dialog was closed instead of saved. The edit case goes
 * on through PayrollRepository, to see what survives a round trip through storage.
 */
#include "payroll_dialogs_fixture.h"

#include "data/finance/payroll_repository.h"
#include "support/ui_helpers.h"
#include "ui/payroll/employee_form.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_check_card.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Id, code, hire date and note are filled in although no test here types them, so a form that lost
// one of them on the way would fail a comparison.
Employee storedEmployee() {
    Employee employee;
    employee.id = 12;
    employee.code = QStringLiteral("E-004");
    employee.name = QStringLiteral("Ana López");
    employee.identity = QStringLiteral("0801-1990-12345");
    employee.position = QStringLiteral("Cajera");
    employee.salary = 7500;
    employee.frequency = Employee::kFortnightly;
    employee.hiredAt = QStringLiteral("2023-03-01");
    employee.note = QStringLiteral("Turno de la tarde");
    return employee;
}

}  // namespace

TEST_F(PayrollDialogsTest, ANewEmployeeIsReadTrimmedWithTheSalaryWithoutCommas) {
    const std::optional<Employee> made =
        withEmployeeForm(std::nullopt, [](AppDialog* dialog, EmployeeForm* form) {
            EXPECT_TRUE(visibleTexts(dialog).contains(QStringLiteral("Nuevo empleado")));
            EXPECT_EQ(form->frequencyBox()->currentText(), QStringLiteral("Mensual"));
            EXPECT_TRUE(form->activeCard()->isChecked());
            // The blanks around the name and before the position must be gone from the result, and
            // so must the comma of the salary: "12,000.50" reads as 12000.5.
            QTest::keyClicks(form->nameField(), QStringLiteral("  Ana Lopez "));
            QTest::keyClicks(form->positionField(), QStringLiteral(" Cajera"));
            QTest::keyClicks(form->phoneField(), QStringLiteral("9999-0000"));
            QTest::keyClicks(form->salaryField(), QStringLiteral("12,000.50"));
            press(dialog);
        });
    ASSERT_TRUE(made);
    // With no employee to start from there is nothing to carry over, so the id stays unset and the
    // code, hire date and note stay empty.
    EXPECT_EQ(made->id, std::nullopt);
    EXPECT_EQ(made->code, QString());
    EXPECT_EQ(made->name, QStringLiteral("Ana Lopez"));
    EXPECT_EQ(made->position, QStringLiteral("Cajera"));
    EXPECT_EQ(made->phone, QStringLiteral("9999-0000"));
    EXPECT_EQ(made->salary, 12000.5);
    EXPECT_EQ(made->frequency, Employee::kMonthly);
    EXPECT_TRUE(made->active);
    EXPECT_EQ(made->hiredAt, QString());
    EXPECT_EQ(made->note, QString());
}

TEST_F(PayrollDialogsTest, EachPayPeriodShownStandsForItsStoredWord) {
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("Mensual"), Employee::kMonthly},
        {QStringLiteral("Quincenal"), Employee::kFortnightly},
        {QStringLiteral("Semanal"), Employee::kWeekly}};
    for (const auto& [shown, stored] : cases) {
        // First direction: a form opened on the stored word must show its label, for example
        // kFortnightly as "Quincenal".
        Employee employee = storedEmployee();
        employee.frequency = stored;
        EmployeeForm opened(employee);
        EXPECT_EQ(opened.frequencyBox()->currentText(), shown);

        // Second direction: picking the label must answer the stored word. findText gives -1 for a
        // label the box lacks, which would leave nothing selected and make the comparison fail.
        EmployeeForm chosen(std::nullopt);
        chosen.frequencyBox()->setCurrentIndex(chosen.frequencyBox()->findText(shown));
        EXPECT_EQ(chosen.result().frequency, stored);
    }
}

TEST_F(PayrollDialogsTest, ABlankNameKeepsTheButtonOff) {
    withEmployeeForm(std::nullopt, [](AppDialog* dialog, EmployeeForm* form) {
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Escribí el nombre"));
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
        QTest::keyClicks(form->nameField(), QStringLiteral("   "));
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Escribí el nombre"));
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
        // The three blanks are still in the field, so it now holds "   Ana". One visible letter is
        // enough to turn the button on and change its text.
        QTest::keyClicks(form->nameField(), QStringLiteral("Ana"));
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Guardar empleado"));
        EXPECT_TRUE(dialog->actionButton()->isEnabled());
        // Emptying the field after the button came on shows that the check runs on each change and
        // can also turn it off again.
        typeInto(form->nameField(), QString());
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
    });
}

TEST_P(PayrollDialogsOnBoth, AnEditKeepsTheNoteIdCodeAndHireDate) {
    Employee employee = storedEmployee();
    // The sample id is dropped so that the repository gives out its own, as it does for a new
    // employee.
    employee.id.reset();
    employee.id = PayrollRepository().createEmployee(employee);
    // Read back so that the form and the comparisons below work from the id and code as stored,
    // not from the sample values.
    employee = PayrollRepository().employees().first();
    ASSERT_EQ(employee.note, QStringLiteral("Turno de la tarde"));

    const std::optional<Employee> edited =
        withEmployeeForm(employee, [](AppDialog* dialog, EmployeeForm* form) {
            EXPECT_TRUE(visibleTexts(dialog).contains(QStringLiteral("Editar empleado")));
            EXPECT_EQ(form->nameField()->text(), QStringLiteral("Ana López"));
            EXPECT_EQ(form->salaryField()->text(), QStringLiteral("7500.0"));
            EXPECT_EQ(form->frequencyBox()->currentText(), QStringLiteral("Quincenal"));
            typeInto(form->positionField(), QStringLiteral("Supervisora"));
            // The employee starts out active, so one click on the card makes it inactive.
            QTest::mouseClick(form->activeCard(), Qt::LeftButton);
            press(dialog);
        });
    ASSERT_TRUE(edited);
    PayrollRepository().updateEmployee(*edited);

    const Employee stored = PayrollRepository().employees().first();
    EXPECT_EQ(stored.id, employee.id);
    EXPECT_EQ(stored.code, employee.code);
    EXPECT_EQ(stored.hiredAt, QStringLiteral("2023-03-01"));
    EXPECT_EQ(stored.note, QStringLiteral("Turno de la tarde"));
    EXPECT_EQ(stored.position, QStringLiteral("Supervisora"));
    EXPECT_FALSE(stored.active);
    EXPECT_TRUE(PayrollRepository().draftFor().isEmpty()) << "an inactive employee gets no line";
}

TEST_F(PayrollDialogsTest, ASalaryOfZeroShowsAnEmptyFieldAndCancellingAnswersNothing) {
    Employee employee = storedEmployee();
    // Zero is shown as an empty field, not as "0.0". Closing the dialog then makes the form answer
    // nullopt, which EXPECT_FALSE takes as false.
    employee.salary = 0;
    EXPECT_FALSE(withEmployeeForm(employee, [](AppDialog* dialog, EmployeeForm* form) {
        EXPECT_EQ(form->salaryField()->text(), QString());
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    }));
}
