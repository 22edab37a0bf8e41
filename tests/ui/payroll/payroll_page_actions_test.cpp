/*
 * Follows the actions of the payroll page from the click to the stored rows: deleting employees,
 * paying and deleting runs, saving runs, employees and rules. A test prepares data, shows the
 * page, registers the answer to the coming dialog or question, triggers the action and lets the
 * page settle before it looks at toast, lists and repository. For failures, a database trigger
 * refuses one kind of write, and the test checks that the message reaches the user and that
 * nothing was half written.
 */
#include "payroll_page_fixture.h"

#include "core/money.h"
#include "data/finance/payroll_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/payroll/employee_form.h"
#include "ui/payroll/payroll_page.h"
#include "ui/payroll/payroll_rules_dialog.h"
#include "ui/payroll/payroll_run_detail.h"
#include "ui/payroll/payroll_run_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/lists/app_data_list.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

namespace {

// Makes the database reject a write with a chosen message. With "UPDATE", "payroll_runs" and "pago
// bloqueado" it creates refuse_payroll_runs, which runs before each updated row and aborts the
// statement with that text. The trigger is named after the table alone, so a table can be refused
// once per test. The message sits in a quoted SQL literal and must not contain a single quote.
// Rows the test needs in that table have to be written first.
void refuse(TempCompany& company, const QString& when, const QString& table,
            const QString& message) {
    company.db().execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 BEGIN "
                                        "SELECT RAISE(ABORT, '%3'); END")
                             .arg(table, when, message));
}

// The overlay must be an AppDialog, as the cast is not checked.
void pressAction(AppModalOverlay* overlay) {
    QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
}

}  // namespace

TEST_P(PayrollPageOnBoth, DeletingSomeoneARunNamesOnlyMakesThemInactive) {
    addEmployee(QStringLiteral("Ana"), 10000);
    saveRun(false);
    // Added after the run was saved, so no run names Carla and she can really be deleted, while
    // Ana is on a line of the run.
    addEmployee(QStringLiteral("Carla"), 8000);
    showPage();
    confirmNext(
        QStringLiteral("¿Eliminar a \"Ana\"? Si ya salió en alguna planilla solo se "
                       "desactiva, para no perder el historial de lo que se le pagó."));
    deleteEmployeeRow(QStringLiteral("Ana"));
    EXPECT_EQ(newestToast(), QStringLiteral("Empleado desactivado (tiene planillas registradas)"));
    EXPECT_EQ(employeeCell(QStringLiteral("Ana"), QStringLiteral("Estado")).text,
              QStringLiteral("Inactivo"));
    // Carla is the one active employee left and Ana the one inactive.
    EXPECT_EQ(figures().at(0), QStringLiteral("Empleados activos, 1 inactivos: 1"));

    confirmNext(QStringLiteral("¿Eliminar a \"Carla\"?"));
    deleteEmployeeRow(QStringLiteral("Carla"));
    EXPECT_EQ(newestToast(), QStringLiteral("Empleado eliminado"));
    EXPECT_EQ(employeesListed(), QStringList{QStringLiteral("Ana")});
    // Ana's row is still stored, although inactive, because the saved run refers to her.
    EXPECT_EQ(storedEmployees().size(), 1);
}

TEST_P(PayrollPageOnBoth, PayingADraftFromItsDetailBooksOneExpenseAndDeletingTheRunTakesItBack) {
    addEmployee(QStringLiteral("Ana"), 15000);
    const PayrollRun draft = saveRun(false);
    showPage();
    showRuns();
    openRunRow(draft.reference, [&](PayrollRunDetail* detail) {
        // The amount is what Ana is paid, not her salary: 15,000.00 less 291.89 and 49.87 in
        // deductions leaves 14,658.24. The detail dialog is already open, so it is passed along to
        // tell it apart from the question that appears over it.
        confirmNext(QStringLiteral("Se va a registrar un gasto de L 14,658.24 en la categoría "
                                   "Planilla. Es la plata que sale del negocio, así que va a "
                                   "aparecer en el informe de ganancias. ¿Marcar ") +
                        draft.reference + QStringLiteral(" como pagada?"),
                    detail);
        QTest::mouseClick(detail->payButton(), Qt::LeftButton);
    });
    settle();
    EXPECT_EQ(newestToast(), QStringLiteral("Planilla ") + draft.reference +
                                 QStringLiteral(" pagada y registrada"));
    // An assert, because first() on an empty list is not allowed. The expense carries the
    // reference of the run, which ties the two together.
    ASSERT_EQ(payrollExpenses().size(), 1);
    EXPECT_EQ(payrollExpenses().first().amount, 14658.24);
    EXPECT_EQ(payrollExpenses().first().reference, draft.reference);
    EXPECT_EQ(runCell(draft.reference, QStringLiteral("Estado")).text, QStringLiteral("Pagada"));
    EXPECT_EQ(figures().at(3), QStringLiteral("Borradores, Todo al día: 0"));

    // The question mentions the expense because this run was paid.
    confirmNext(QStringLiteral("¿Eliminar la planilla ") + draft.reference +
                QStringLiteral("? También se quita su gasto, para que las finanzas no queden con "
                               "un gasto sin respaldo."));
    deleteRunRow(draft.reference);
    EXPECT_EQ(newestToast(), QStringLiteral("Planilla eliminada"));
    EXPECT_TRUE(payrollExpenses().isEmpty());
    EXPECT_TRUE(storedRuns().isEmpty());
    EXPECT_TRUE(runsListed().isEmpty());
}

TEST_P(PayrollPageOnBoth, ADraftPaidFromAnotherRegisterMeanwhileIsNotBookedTwice) {
    addEmployee(QStringLiteral("Ana"), 15000);
    const PayrollRun draft = saveRun(false);
    showPage();
    showRuns();
    // Paid directly through the repository after the page has loaded, so the page still holds the
    // run as a draft. This plays the part of the other register.
    ASSERT_TRUE(PayrollRepository().markPaid(storedRuns().first(), QStringLiteral("Caja 2")));
    confirmNext(QStringLiteral("¿Marcar ") + draft.reference + QStringLiteral(" como pagada?"));
    // Hands over the outdated copy on purpose. The state in the database has to decide, not the
    // one in the copy: the page reports the earlier payment and the single expense stays.
    page->payRun(page->runs().first());
    settle();
    EXPECT_EQ(newestToast(), QStringLiteral("La planilla ") + draft.reference +
                                 QStringLiteral(" ya no es un borrador: la pagaron desde otra "
                                                "caja. No se registró otro gasto."));
    EXPECT_EQ(payrollExpenses().size(), 1);
    EXPECT_EQ(runCell(draft.reference, QStringLiteral("Estado")).text, QStringLiteral("Pagada"))
        << "the page shows it as it now stands";
}

TEST_P(PayrollPageOnBoth, ARefusedWriteSaysWhyEndsTheBusyBarAndChangesNothing) {
    addEmployee(QStringLiteral("Ana"), 15000);
    const PayrollRun draft = saveRun(false);
    showPage();
    showRuns();
    // Set up after the draft was saved. Marking a run as paid updates its row, so this is the step
    // that fails.
    refuse(company, QStringLiteral("UPDATE"), QStringLiteral("payroll_runs"),
           QStringLiteral("pago bloqueado"));
    confirmNext(QStringLiteral("¿Marcar ") + draft.reference + QStringLiteral(" como pagada?"));
    page->payRun(draft);
    settle();
    EXPECT_EQ(newestToast(), QStringLiteral("No se pudo registrar el pago: pago bloqueado"));
    EXPECT_TRUE(payrollExpenses().isEmpty()) << "the expense goes with the refused update";
    EXPECT_FALSE(page->writeBar()->isVisible());

    // The trigger is on the lines of the run, not on the run itself. It fires because the draft
    // has one line, and the run must then stay listed too.
    refuse(company, QStringLiteral("DELETE"), QStringLiteral("payroll_items"),
           QStringLiteral("borrado bloqueado"));
    confirmNext(QStringLiteral("¿Eliminar la planilla ") + draft.reference + QStringLiteral("?"));
    deleteRunRow(draft.reference);
    EXPECT_EQ(newestToast(), QStringLiteral("No se pudo eliminar: borrado bloqueado"));
    EXPECT_EQ(runsListed(), QStringList{draft.reference});

    // Comes after Ana was added, since from here on no employee can be inserted. The earlier
    // triggers stay in place but do not concern this table.
    refuse(company, QStringLiteral("INSERT"), QStringLiteral("employees"),
           QStringLiteral("alta bloqueada"));
    onNextDialog([](AppModalOverlay* overlay) {
        QTest::keyClicks(overlay->findChild<EmployeeForm*>()->nameField(), QStringLiteral("Beto"));
        pressAction(overlay);
    });
    page->editEmployee(std::nullopt);
    settle();
    EXPECT_EQ(newestToast(), QStringLiteral("No se pudo guardar: alta bloqueada"));
    // Ana alone is stored; Beto was refused.
    EXPECT_EQ(storedEmployees().size(), 1);
    EXPECT_FALSE(page->writeBar()->isVisible());
}

TEST_P(PayrollPageOnBoth, ARunInsertTheDatabaseRefusesToastsAndBooksNoExpense) {
    addEmployee(QStringLiteral("Ana"), 15000);
    // Ana has to exist before the dialog opens, so that the run has a line to save.
    refuse(company, QStringLiteral("INSERT"), QStringLiteral("payroll_runs"),
           QStringLiteral("planilla rechazada"));
    showPage();
    showRuns();
    bool kept = false;
    onNextDialog([&](AppModalOverlay* overlay) {
        auto* run = overlay->findChild<PayrollRunDialog*>();
        // A failed assert in a lambda leaves the lambda and not the test, which keeps the null
        // pointer from being used below.
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->periodField()->text(), QStringLiteral("16 al 31 de diciembre"));
        // The dialog starts out as paid, so this save would book an expense too. That makes the
        // empty expense list below a meaningful check.
        EXPECT_TRUE(run->paid());
        pressAction(overlay);
        // The save finishes later than the click, so the toast and the state of the dialog can be
        // read only after saving() has gone back to false.
        EXPECT_TRUE(waitUntil([&] { return !run->saving(); }));
        EXPECT_TRUE(newestToast().contains(QStringLiteral("planilla rechazada")))
            << newestToast().toStdString();
        // Noted while the callback still has the dialog at hand, and judged after the page has
        // settled.
        kept = overlay->isVisible();
    });
    QTest::mouseClick(page->mainButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(kept) << "the dialog stays open with what was typed";
    EXPECT_TRUE(payrollExpenses().isEmpty());
    EXPECT_TRUE(storedRuns().isEmpty());
    EXPECT_TRUE(page->mainButton()->isEnabled());
    EXPECT_EQ(page->employeeList()->rows().size(), 1);
}

TEST_P(PayrollPageOnBoth, ASavedRunIsListedAndTold) {
    addEmployee(QStringLiteral("Ana"), 15000);
    showPage();
    showRuns();
    onNextDialog([](AppModalOverlay* overlay) {
        auto* run = overlay->findChild<PayrollRunDialog*>();
        ASSERT_NE(run, nullptr);
        ASSERT_EQ(run->lines().size(), 1);
        EXPECT_EQ(run->lines().first().name, QStringLiteral("Ana"));
        pressAction(overlay);
        // A successful save closes the dialog by itself. Waiting for that here keeps the callback
        // from ending in the middle of the save.
        EXPECT_TRUE(waitUntil([overlay] { return !overlay->isVisible(); }));
    });
    QTest::mouseClick(page->mainButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(newestToast(), QStringLiteral("Planilla guardada"));
    ASSERT_EQ(runsListed().size(), 1);
    EXPECT_EQ(runCell(runsListed().first(), QStringLiteral("Estado")).text,
              QStringLiteral("Pagada"));
    // The run was saved as paid, which is the preset, so its expense is booked in the same go.
    EXPECT_EQ(payrollExpenses().size(), 1);
}

TEST_P(PayrollPageOnBoth, TheFormStoresANewEmployeeAndAnEditKeepsTheNote) {
    showPage();
    onNextDialog([](AppModalOverlay* overlay) {
        auto* form = overlay->findChild<EmployeeForm*>();
        // A new form has empty fields, so plain typing is enough. The blanks around the name and
        // the comma in the salary must not reach the database.
        QTest::keyClicks(form->nameField(), QStringLiteral("  Ana Ruiz "));
        QTest::keyClicks(form->salaryField(), QStringLiteral("12,000.50"));
        pressAction(overlay);
    });
    QTest::mouseClick(page->mainButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(newestToast(), QStringLiteral("Empleado registrado"));
    ASSERT_EQ(storedEmployees().size(), 1);
    EXPECT_EQ(storedEmployees().first().name, QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(storedEmployees().first().salary, 12000.5);
    // The new employee is paid monthly by default, so the monthly cost equals the salary.
    EXPECT_EQ(figures().at(1),
              QStringLiteral("Costo mensual, Sueldos, sin deducciones: L 12,000.50"));

    // The note is written through the repository, behind the page's back. The page must load again
    // before the edit, or the form would start from a copy without the note and saving would wipe
    // it.
    Employee noted = storedEmployees().first();
    noted.note = QStringLiteral("Entra a las 7");
    PayrollRepository().updateEmployee(noted);
    page->load();
    settle();
    onNextDialog([](AppModalOverlay* overlay) {
        auto* form = overlay->findChild<EmployeeForm*>();
        typeInto(form->positionField(), QStringLiteral("Cajera"));
        pressAction(overlay);
    });
    editEmployeeRow(QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(newestToast(), QStringLiteral("Empleado actualizado"));
    EXPECT_EQ(storedEmployees().first().position, QStringLiteral("Cajera"));
    EXPECT_EQ(storedEmployees().first().note, QStringLiteral("Entra a las 7"));
    EXPECT_EQ(employeeCell(QStringLiteral("Ana Ruiz"), QStringLiteral("Puesto")).text,
              QStringLiteral("Cajera"));
}

TEST_P(PayrollPageOnBoth, RulesAreStoredAsTypedWithTheCommasDropped) {
    showPage();
    onNextDialog([](AppModalOverlay* overlay) {
        auto* rules = overlay->findChild<PayrollRulesDialog*>();
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(rules->ihssCeilingField()->text(), QStringLiteral("11675.46"));
        // Reads as 11675.46, the value already there, so the comma makes no difference to the
        // result.
        typeInto(rules->ihssCeilingField(), QStringLiteral("11,675.46"));
        // Dropping the comma leaves "25", so the stored percentage is 25 and not 2.5.
        typeInto(rules->ihssPercentField(), QStringLiteral("2,5"));
        pressAction(overlay);
    });
    QTest::mouseClick(page->rulesButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(newestToast(), QStringLiteral("Reglas de deducción guardadas"));
    const PayrollRules stored = PayrollRepository().rules();
    EXPECT_EQ(stored.ihssCeiling, 11675.46);
    EXPECT_EQ(stored.ihssPercent, 25) << "a comma is never a decimal point";
    EXPECT_EQ(page->rules().ihssPercent, 25) << "the page reloaded them";

    // Set up after the first save, which had to succeed. The second save also goes through an
    // insert into app_meta, so it is refused even though rules are already stored.
    refuse(company, QStringLiteral("INSERT"), QStringLiteral("app_meta"),
           QStringLiteral("reglas bloqueadas"));
    onNextDialog([](AppModalOverlay* overlay) {
        typeInto(overlay->findChild<PayrollRulesDialog*>()->rapPercentField(), QStringLiteral("9"));
        pressAction(overlay);
    });
    QTest::mouseClick(page->rulesButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(newestToast(), QStringLiteral("No se pudo guardar: reglas bloqueadas"));
    // The typed 9 was not stored and the earlier 1.5 still stands.
    EXPECT_EQ(PayrollRepository().rules().rapPercent, 1.5);
    EXPECT_FALSE(page->writeBar()->isVisible());
}

// Supplies the parameter for the TEST_P cases above, which gtest would not run without it.
INSTANTIATE_ON_BOTH_EXECUTORS(PayrollPageOnBoth);
