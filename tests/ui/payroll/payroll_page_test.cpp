/*
 * Checks the payroll page against a temporary company: its figure tiles, search, view switch, run
 * details, failed loads and phone layout. The tests store employees and runs first, show the page,
 * and compare what its lists, toasts and dialogs say with the stored data. Data added while the
 * page is open is not seen until the page loads again, so those tests trigger a load and settle
 * before they read.
 */
#include "payroll_page_fixture.h"

#include "core/module_notifiers.h"
#include "core/money.h"
#include "data/finance/payroll_repository.h"
#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/payroll/payroll_page.h"
#include "ui/payroll/payroll_run_detail.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/lists/app_data_list.h"

#include <QApplication>
#include <QProgressBar>
#include <QTest>

// Builds the company up in three steps and reads the tiles after each, so one page instance also
// shows that a reload refreshes them.
TEST_F(PayrollPageTest, TheTilesCountActiveStaffAndBringEverySalaryToAMonth) {
    addEmployee(QStringLiteral("Ana"), 10000);
    showPage();
    EXPECT_EQ(figures(),
              (QStringList{QStringLiteral("Empleados activos, Todos en planilla: 1"),
                           QStringLiteral("Costo mensual, Sueldos, sin deducciones: L 10,000.00"),
                           QStringLiteral("Pagado en planillas, 0 planillas: L 0.00"),
                           QStringLiteral("Borradores, Todo al día: 0")}));

    // Ana's 10,000.00 a month plus Beto's 1,000.00 a week at 4.33 weeks to the month gives
    // 14,330.00.
    addEmployee(QStringLiteral("Beto"), 1000, Employee::kWeekly);
    page->load();
    settle();
    EXPECT_EQ(figures().at(1),
              QStringLiteral("Costo mensual, Sueldos, sin deducciones: L 14,330.00"))
        << "a weekly 1,000.00 is 4,330.00 a month";

    // Carla is inactive, so she changes the caption of the first tile but adds nothing to the
    // monthly cost, which stays at 14,330.00. Of the two runs saved next, the paid one feeds the
    // third tile and the draft the fourth.
    addEmployee(QStringLiteral("Carla"), 5000, Employee::kFortnightly, false);
    const PayrollRun paid = saveRun(true);
    saveRun(false);
    page->load();
    settle();
    EXPECT_EQ(
        figures(),
        (QStringList{QStringLiteral("Empleados activos, 1 inactivos: 2"),
                     QStringLiteral("Costo mensual, Sueldos, sin deducciones: L 14,330.00"),
                     QStringLiteral("Pagado en planillas, 1 planillas: ") + Money::format(paid.net),
                     QStringLiteral("Borradores, Sin marcar como pagadas: 1")}));

    EXPECT_EQ(employeesListed(),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Beto"), QStringLiteral("Carla")}))
        << "active ones first";
    const AppCell carla = employeeCell(QStringLiteral("Carla"), QStringLiteral("Empleado"));
    EXPECT_EQ(carla.badge, QStringLiteral("C"));
    EXPECT_EQ(carla.badgeInk.role, AppColorRole::muted);
    EXPECT_EQ(employeeCell(QStringLiteral("Carla"), QStringLiteral("Estado")).text,
              QStringLiteral("Inactivo"));
    EXPECT_EQ(employeeCell(QStringLiteral("Carla"), QStringLiteral("Paga")).text,
              QStringLiteral("Quincenal"));
    EXPECT_EQ(employeeCell(QStringLiteral("Beto"), QStringLiteral("Sueldo")).text,
              QStringLiteral("L 1,000.00"));
    // An employee stored without a position shows a dash, not an empty cell.
    EXPECT_EQ(employeeCell(QStringLiteral("Ana"), QStringLiteral("Puesto")).text,
              QStringLiteral("—"));
}

TEST_F(PayrollPageTest, TheSearchFoldsNameAndPositionAndReadsTheIdentityAsStored) {
    addEmployee(QStringLiteral("María López"), 9000, Employee::kMonthly, true,
                QStringLiteral("0801-1990-12345"), QStringLiteral("Cajera"));
    addEmployee(QStringLiteral("José Pérez"), 8000, Employee::kMonthly, true,
                QStringLiteral("0501-1985-00077"), QStringLiteral("Bodeguero"));
    showPage();
    EXPECT_EQ(employeeCell(QStringLiteral("María López"), QStringLiteral("Empleado")).subtitle,
              QStringLiteral("0801-1990-12345"));
    // With no effective filter the list is in name order, José before María, although María was
    // stored first.
    const QStringList both = {QStringLiteral("José Pérez"), QStringLiteral("María López")};
    struct Case {
        QString typed;
        QStringList listed;
    };
    // Covers upper case, surrounding blanks, a piece from the middle of an identity and one from
    // its start, blanks alone, which filter nothing, and a text that matches nobody. The last case
    // has to stay last: the checks after the loop read the empty list it leaves behind.
    for (const Case& c : {Case{QStringLiteral("MARÍA"), {QStringLiteral("María López")}},
                          Case{QStringLiteral("  bodeg  "), {QStringLiteral("José Pérez")}},
                          Case{QStringLiteral("1985-00"), {QStringLiteral("José Pérez")}},
                          Case{QStringLiteral("0801"), {QStringLiteral("María López")}},
                          Case{QStringLiteral("   "), both}, Case{QStringLiteral("nadie"), {}}}) {
        typeInto(page->search(), c.typed);
        settleLayouts();
        EXPECT_EQ(employeesListed(), c.listed) << c.typed.toStdString();
    }
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("No hay empleados")));
    EXPECT_NE(buttonWithText(page->employeeList(), QStringLiteral("Nuevo empleado")), nullptr);
}

TEST_F(PayrollPageTest, ShowingTheModuleAgainEmptiesTheSearchAndReloadsTheLists) {
    addEmployee(QStringLiteral("Ana"), 10000);
    showPage();
    typeInto(page->search(), QStringLiteral("ana"));
    // Stored behind the page's back, so Beto can appear below only if the lists were read again.
    // He would also be hidden if the search still held "ana".
    addEmployee(QStringLiteral("Beto"), 9000);
    kActiveModule().set(PayrollPage::kModuleLabel);
    settle();
    EXPECT_TRUE(page->search()->text().isEmpty());
    EXPECT_EQ(employeesListed(), (QStringList{QStringLiteral("Ana"), QStringLiteral("Beto")}));
    // The notifier is not a member of the harness, so the module set above is taken back by hand
    // and does not carry over into the next test.
    kActiveModule().set(QString());
}

TEST_F(PayrollPageTest, TheMainButtonFollowsTheViewAndWarnsWithOnlyInactiveStaff) {
    // An inactive employee is listed but gets no line in a run, so for a new run the company
    // counts as having no staff.
    addEmployee(QStringLiteral("Carla"), 5000, Employee::kMonthly, false);
    showPage();
    EXPECT_EQ(page->mainButton()->text(), QStringLiteral("Nuevo empleado"));
    showRuns();
    EXPECT_EQ(page->view(), PayrollPage::View::runs);
    EXPECT_EQ(page->mainButton()->text(), QStringLiteral("Nueva planilla"));
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("No has corrido ninguna planilla")));
    QTest::mouseClick(page->mainButton(), Qt::LeftButton);
    // Gives the click time to show its toast, and a run dialog time to appear if one were wrongly
    // opened.
    QTest::qWait(60);
    EXPECT_EQ(newestToast(),
              QStringLiteral("Primero registrá a tus empleados y ponéles su sueldo."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no run dialog opens";
    EXPECT_TRUE(storedRuns().isEmpty());
}

TEST_F(PayrollPageTest, ADraftsDetailOffersToPayItAndAPaidOnesDoesNot) {
    addEmployee(QStringLiteral("Ana"), 15000, Employee::kMonthly, true, {},
                QStringLiteral("Cajera"));
    const PayrollRun paid = saveRun(true);
    // The empty period is on purpose: the list shows a dash for it, while the detail falls back to
    // the run's date.
    const PayrollRun draft = saveRun(false, QString());
    showPage();
    showRuns();
    EXPECT_EQ(runsListed(), (QStringList{draft.reference, paid.reference})) << "newest first";
    EXPECT_EQ(runCell(draft.reference, QStringLiteral("Estado")).text, QStringLiteral("Borrador"));
    EXPECT_EQ(runCell(draft.reference, QStringLiteral("Período")).text, QStringLiteral("—"));
    EXPECT_EQ(runCell(paid.reference, QStringLiteral("Estado")).text, QStringLiteral("Pagada"));
    // IHSS is 2.5 % of the 11,675.46 ceiling, 291.89, and RAP is 1.5 % of the 3,324.54 above it,
    // 49.87. Together they make 341.76, which leaves 14,658.24 of the 15,000.00.
    EXPECT_EQ(runCell(paid.reference, QStringLiteral("Deducciones")).text,
              QStringLiteral("− L 341.76"));

    openRunRow(draft.reference, [&](PayrollRunDetail* detail) {
        const QString texts = visibleTexts(detail);
        EXPECT_TRUE(texts.contains(QStringLiteral("Planilla ") + draft.reference));
        EXPECT_TRUE(texts.contains(QStringLiteral("19/12/2026  ·  Borrador")))
            << "the date stands in for an empty period";
        // Fatal, because the next line uses the pointer. It ends the callback alone, and the
        // harness still closes the detail.
        ASSERT_NE(detail->payButton(), nullptr);
        EXPECT_EQ(detail->payButton()->text(), QStringLiteral("Marcar como pagada · L 14,658.24"));
        ASSERT_EQ(detail->lines()->rows().size(), 1);
        EXPECT_EQ(detail->lines()->cellAt(0, 0).subtitle, QStringLiteral("Cajera"));
        EXPECT_EQ(detail->lines()->cellAt(0, 2).text, QStringLiteral("—")) << "no extras";
        EXPECT_EQ(detail->lines()->cellAt(0, 3).text, QStringLiteral("L 291.89"));
        EXPECT_TRUE(texts.contains(QStringLiteral("− L 341.76")));
    });
    openRunRow(paid.reference, [&](PayrollRunDetail* detail) {
        EXPECT_EQ(detail->payButton(), nullptr);
        EXPECT_TRUE(
            visibleTexts(detail).contains(QStringLiteral("1 al 15 de diciembre  ·  Pagada")));
    });
    // The one expense was booked when the paid run was saved. A second one would mean that viewing
    // or closing the draft had paid it.
    EXPECT_EQ(payrollExpenses().size(), 1) << "closing a detail pays nothing";
}

TEST_F(PayrollPageTest, AFailedLoadSaysWhyAndLeavesNoSpinnerRunning) {
    // The table goes before the page is shown, so its very first load fails. showPage still
    // expects the page to settle, so a failed read must count as finished.
    company.db().execute(QStringLiteral("DROP TABLE payroll_runs"));
    showPage();
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
    for (const QProgressBar* bar : page->findChildren<QProgressBar*>())
        EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(page->rulesButton()->isEnabled());
}

TEST_F(PayrollPageTest, OnAPhoneNoWordBreaksInTwo) {
    addEmployee(QStringLiteral("María Fernanda López"), 15000, Employee::kMonthly, true, {},
                QStringLiteral("Cajera principal"));
    addEmployee(QStringLiteral("Carlos Mejía"), 9000, Employee::kMonthly, false);
    saveRun(true, QStringLiteral("1 al 15 de noviembre"));
    saveRun(false);
    // Both widths are checked in both views. The host is deleted after each round so that the next
    // showPage starts from a fresh window.
    for (const int width : {390, 360}) {
        showPage(width, 844);
        settle();
        settleLayouts();
        // The split words are joined into one text and compared with an empty one, so a failure
        // prints the words themselves.
        EXPECT_EQ(splitWords(host).join(u'\n').toStdString(), "") << width << " wide, employees";
        showRuns();
        settleLayouts();
        EXPECT_EQ(splitWords(host).join(u'\n').toStdString(), "") << width << " wide, runs";
        delete host;
        host = nullptr;
    }
}
