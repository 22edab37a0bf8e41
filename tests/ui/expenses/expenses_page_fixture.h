#pragma once

#include "data/models/cash_register.h"
#include "data/models/expense.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"
#include "ui/shared/lists/app_cell.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

class AppDialog;
class ExpenseDialog;
class ExpensesPage;
class QLineEdit;
class QWidget;

// A temporary company with the expenses page shown in a window, on a fixed
// moment: Saturday 19 December 2026 at 10:00. A suite puts it after its gtest base.
class ExpensesPageHarness {
protected:
    static QDateTime now() { return QDateTime(QDate(2026, 12, 19), QTime(10, 0)); }

    ~ExpensesPageHarness();

    qint64 addExpense(const QDateTime& date, double amount, const QString& description,
                      const QString& category = QStringLiteral("Servicios básicos"),
                      const QString& method = QStringLiteral("Efectivo"));
    Expense stored(qint64 id);
    QList<Expense> allStored();
    CashRegister openRegister(double openingCash);
    double expectedCash();
    qint64 movementCount();

    ExpensesPage* showPage(int width = 1366, int height = 768);
    // Waits until the page's read is back.
    void settle() const;
    // The descriptions of the expenses listed, in order.
    QStringList listed() const;
    // The cell the row of the expense described `description` shows under `header`.
    AppCell cell(const QString& description, const QString& header) const;
    // Each figure tile as "label, caption: value".
    QStringList figures() const;
    void clickChip(const QString& name);
    void clickPeriod(int segment);
    // Runs `act` on the expense dialog that "Nuevo gasto" opens (or the row's
    // "Editar", when `description` is given) and waits for the page to settle.
    void withDialog(const std::function<void(AppDialog*, ExpenseDialog*)>& act,
                    const QString& description = {});
    void deleteRow(const QString& description);

    static void typeInto(QLineEdit* field, const QString& text);

    FixedClock clock{now()};
    TempCompany company;
    ExpensesPage* page = nullptr;
    QWidget* host = nullptr;
};

class ExpensesPageTest : public ::testing::Test, protected ExpensesPageHarness {};
// The same on the company's file and as a LAN register.
class ExpensesPageOnBoth : public OnBothExecutors, protected ExpensesPageHarness {};
