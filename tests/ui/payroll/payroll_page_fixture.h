#pragma once

#include "data/models/employee.h"
#include "data/models/expense.h"
#include "data/models/payroll_run.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"
#include "ui/shared/lists/app_cell.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

class AppModalOverlay;
class PayrollPage;
class PayrollRunDetail;
class QLineEdit;
class QWidget;

// A temporary company with the payroll page shown in a window, on a fixed
// moment: Saturday 19 December 2026 at 10:00. A suite puts it after its gtest base.
class PayrollPageHarness {
protected:
    static QDateTime now() { return QDateTime(QDate(2026, 12, 19), QTime(10, 0)); }

    ~PayrollPageHarness();

    qint64 addEmployee(const QString& name, double salary,
                       const QString& frequency = Employee::kMonthly, bool active = true,
                       const QString& identity = {}, const QString& position = {});
    // A run of every active employee's draft line, saved straight to the company.
    PayrollRun saveRun(bool paid, const QString& period = QStringLiteral("1 al 15 de diciembre"));
    // The expenses of category "Planilla".
    QList<Expense> payrollExpenses() const;
    QList<Employee> storedEmployees() const;
    QList<PayrollRun> storedRuns() const;

    PayrollPage* showPage(int width = 1366, int height = 768);
    // Waits until no read and no write of the page is out.
    void settle() const;
    // The names of the employees listed, in order.
    QStringList employeesListed() const;
    // The references of the runs listed, in order.
    QStringList runsListed() const;
    // What the employee's row shows under `header`.
    AppCell employeeCell(const QString& name, const QString& header) const;
    AppCell runCell(const QString& reference, const QString& header) const;
    // Each figure tile as "label, caption: value".
    QStringList figures() const;
    void showRuns();
    static void typeInto(QLineEdit* field, const QString& text);

    // Answers the next confirmation with its main button, checking that its
    // message holds `expected`.
    static void confirmNext(const QString& expected, const QWidget* besides = nullptr);
    // Runs `act` on the next kit dialog, then closes it if `act` left it open.
    static void onNextDialog(const std::function<void(AppModalOverlay*)>& act);
    void deleteEmployeeRow(const QString& name);
    void editEmployeeRow(const QString& name);
    void deleteRunRow(const QString& reference);
    // Taps the run's row and runs `act` on the detail it opens.
    void openRunRow(const QString& reference, const std::function<void(PayrollRunDetail*)>& act);

    FixedClock clock{now()};
    TempCompany company;
    PayrollPage* page = nullptr;
    QWidget* host = nullptr;
};

class PayrollPageTest : public ::testing::Test, protected PayrollPageHarness {};
// The same on the company's file and as a LAN register.
class PayrollPageOnBoth : public OnBothExecutors, protected PayrollPageHarness {};
