/*
 * Works the expenses page through its own controls and reads back what it shows, while other
 * helpers go straight to the database to prepare and check data. showPage() has to come before any
 * helper that touches the page. The helpers that click finish in settle(), so a test reads the
 * list after it has reloaded. Rows are looked up by description, so expenses in one test need
 * different ones.
 */
#include "expenses_page_fixture.h"

#include "data/cash/register_repository.h"
#include "data/finance/expense_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/expenses/expense_dialog.h"
#include "ui/expenses/expenses_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/category_chips.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// A destructor's body runs before the members are destroyed, so the windows close while the
// company's database still exists.
ExpensesPageHarness::~ExpensesPageHarness() {
    closeAllWindows();
}

qint64 ExpensesPageHarness::addExpense(const QDateTime& date, double amount,
                                       const QString& description, const QString& category,
                                       const QString& method) {
    Expense expense;
    expense.date = date;
    expense.amount = amount;
    expense.description = description;
    expense.category = category;
    expense.method = method;
    return ExpenseRepository().create(expense);
}

// An unknown id marks the test as failed but does not stop it: the caller goes on with a default
// expense.
Expense ExpensesPageHarness::stored(qint64 id) {
    for (const Expense& expense : allStored())
        if (expense.id == id)
            return expense;
    ADD_FAILURE() << "no expense " << id;
    return {};
}

QList<Expense> ExpensesPageHarness::allStored() {
    return ExpenseRepository().list();
}

CashRegister ExpensesPageHarness::openRegister(double openingCash) {
    return RegisterRepository().open(std::nullopt, QStringLiteral("Admin"), openingCash);
}

// Needs an open register, since the current one is dereferenced directly; call openRegister()
// first.
double ExpensesPageHarness::expectedCash() {
    const RegisterRepository registers;
    return registers.expectedCash(*registers.currentOpen());
}

qint64 ExpensesPageHarness::movementCount() {
    return company.db()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM cash_movements"))
        .first()
        .value(QStringLiteral("n"))
        .toLongLong();
}

ExpensesPage* ExpensesPageHarness::showPage(int width, int height) {
    page = new ExpensesPage;
    host = showHost(page, width, height);
    settle();
    return page;
}

// Waits for the page to be settled and no longer loading before the layouts are brought up to
// date. A wait that runs out is recorded as a failure and the test continues.
void ExpensesPageHarness::settle() const {
    EXPECT_TRUE(waitUntil([this] { return page->settled() && !page->loading(); }));
    settleLayouts();
}

// Follows the order of the list's rows, which lets the other helpers use a position in it as a row
// number.
QStringList ExpensesPageHarness::listed() const {
    QStringList descriptions;
    for (const ExpenseListRow& row : page->list()->rows())
        descriptions << row.expense.description;
    return descriptions;
}

AppCell ExpensesPageHarness::cell(const QString& description, const QString& header) const {
    const int row = static_cast<int>(listed().indexOf(description));
    const QAbstractItemModel* model = page->list()->table()->model();
    // A description that is not listed gives row -1, which skips the loop and ends in the failure
    // below. With repeated descriptions the first row is used.
    for (int column = 0; row >= 0 && column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return page->list()->cellAt(row, column);
    ADD_FAILURE() << "no cell " << header.toStdString() << " for " << description.toStdString();
    return {};
}

QStringList ExpensesPageHarness::figures() const {
    return statCardFigures(page->figures());
}

void ExpensesPageHarness::clickChip(const QString& name) {
    for (QPushButton* chip : page->chips()->chips())
        if (chip->text() == name) {
            QTest::mouseClick(chip, Qt::LeftButton);
            settle();
            return;
        }
    ADD_FAILURE() << "no chip " << name.toStdString();
}

void ExpensesPageHarness::clickPeriod(int segment) {
    QTest::mouseClick(page->periodFilter()->segments().at(segment), Qt::LeftButton);
    settle();
}

void ExpensesPageHarness::withDialog(const std::function<void(AppDialog*, ExpenseDialog*)>& act,
                                     const QString& description) {
    // `act` is captured by reference, so the dialog has to open before withDialog() returns.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<AppDialog*>(overlay);
        act(dialog, dialog->findChild<ExpenseDialog*>());
        // Cancels a dialog that `act` left open; one it already saved or closed is left alone.
        if (dialog->isVisible())
            dialog->reject();
    });
    if (description.isEmpty()) {
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
    } else {
        const int row = static_cast<int>(listed().indexOf(description));
        ASSERT_GE(row, 0) << description.toStdString();
        // The third argument picks the row's action: 0 opens the expense in its dialog, while
        // deleteRow() passes 1.
        clickListAction(page->list(), row, 0, 2);
    }
    settle();
}

void ExpensesPageHarness::deleteRow(const QString& description) {
    // Registered before the click that raises the question, and it agrees by pressing the dialog's
    // action button.
    whenDialogOpens([](AppModalOverlay* overlay) {
        EXPECT_TRUE(visibleTexts(overlay).contains(QStringLiteral("¿Eliminar el gasto de L ")));
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    const int row = static_cast<int>(listed().indexOf(description));
    ASSERT_GE(row, 0) << description.toStdString();
    clickListAction(page->list(), row, 1, 2);
    settle();
}

void ExpensesPageHarness::typeInto(QLineEdit* field, const QString& text) {
    // The old text is erased and the new one typed as key presses, so the field reacts as it does
    // to a user. An empty `text` just clears it.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}
