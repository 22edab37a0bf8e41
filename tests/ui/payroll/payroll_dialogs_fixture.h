#pragma once

#include "data/models/employee.h"
#include "data/models/payroll_item.h"
#include "data/models/payroll_rules.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

class AppDialog;
class EmployeeForm;
class PayrollLineEditor;
class PayrollRulesDialog;
class PayrollRunDialog;
class QLineEdit;
class QWidget;

// A temporary company and a window to open the payroll dialogs over. A suite
// puts it after its gtest base.
class PayrollDialogsHarness {
protected:
    PayrollDialogsHarness();
    ~PayrollDialogsHarness();

    qint64 addEmployee(const QString& name, double salary,
                       const QString& frequency = Employee::kMonthly);
    // The draft lines a new run starts from.
    static QList<PayrollItem> draft();

    // Opens the run dialog on `lines` as of `today`, runs `act` on it while it
    // is open (closing it afterwards if `act` left it open) and answers what
    // the dialog answered.
    bool withRunDialog(const QList<PayrollItem>& lines,
                       const std::function<void(AppDialog*, PayrollRunDialog*)>& act,
                       const QDate& today = QDate(2026, 10, 15));
    // Taps row `row` of the run dialog and runs `act` on the line editor it opens.
    static void editRow(AppDialog* runDialog, PayrollRunDialog* body, int row,
                        const std::function<void(AppDialog*, PayrollLineEditor*)>& act);
    // Taps row `row`, types `bonus` as its bonus and applies it.
    static void typeBonus(AppDialog* runDialog, PayrollRunDialog* body, int row,
                          const QString& bonus);
    // Presses the main button and waits until the save came back.
    static void pressSave(AppDialog* dialog, PayrollRunDialog* body);

    std::optional<Employee> withEmployeeForm(
        const std::optional<Employee>& employee,
        const std::function<void(AppDialog*, EmployeeForm*)>& act);
    std::optional<PayrollRules> withRulesDialog(
        const PayrollRules& rules, const std::function<void(AppDialog*, PayrollRulesDialog*)>& act);

    // Replaces what the field holds with `text`, typed key by key.
    static void typeInto(QLineEdit* field, const QString& text);
    static void press(AppDialog* dialog);

    TempCompany company;
    QWidget* host = nullptr;
};

class PayrollDialogsTest : public ::testing::Test, protected PayrollDialogsHarness {};
// The same on the company's file and as a LAN register.
class PayrollDialogsOnBoth : public OnBothExecutors, protected PayrollDialogsHarness {};
