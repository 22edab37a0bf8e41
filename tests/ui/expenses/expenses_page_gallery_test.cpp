/*
 * Saves pictures of the expenses page and its dialog at two window sizes, each passed through a
 * check that the content fits. Expenses are stored before the page is shown, so its first read
 * already finds them. Every shot builds a new page, pictures the window or a dialog through
 * shoot() and drops the window with closeHost(). The sizes of one test share the same company, so
 * rows seeded once serve both.
 */
#include "expenses_page_fixture.h"

#include "data/finance/expense_repository.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/expenses/expense_dialog.h"
#include "ui/expenses/expenses_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_check_card.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

namespace {

const QList<GallerySize> kSizes = {{QStringLiteral("wide"), QSize(1366, 768)},
                                   {QStringLiteral("420"), QSize(420, 844)}};

}  // namespace

class ExpensesPageGallery : public ExpensesPageTest {
protected:
    // Dates count back from the fixed 19 December to the 13th, so all six rows fall in the month
    // the page starts on. The six have different categories and between them five payment methods.
    void seed() {
        openRegister(1500);
        addExpense(now().addSecs(-600), 1850, QStringLiteral("Recibo de energía eléctrica ENEE"));
        addExpense(now().addSecs(-3600), 12500, QStringLiteral("Renta del local de diciembre"),
                   QStringLiteral("Renta / Alquiler"), QStringLiteral("Transferencia"));
        // No description here, to picture a row that has no text of its own.
        addExpense(now().addDays(-1), 345.75, QString(), QStringLiteral("Papelería"),
                   QStringLiteral("Tarjeta"));
        addExpense(now().addDays(-3), 4200, QStringLiteral("ISV de noviembre"),
                   QStringLiteral("Impuestos"), QStringLiteral("Cheque"));
        addExpense(now().addDays(-5), 150, QStringLiteral("Flete de mercadería"),
                   QStringLiteral("Transporte"), QStringLiteral("Otro"));
        withCashMovement(addExpense(now().addDays(-6), 80, QStringLiteral("Agua purificada"),
                                    QStringLiteral("Otros")));
    }
    // Adds the link to a cash movement and a supplier, which addExpense() has no arguments for.
    void withCashMovement(qint64 id) {
        Expense expense = stored(id);
        expense.cashMovementId = 1;
        expense.supplierName = QStringLiteral("Agua Azul S. de R.L.");
        ExpenseRepository().update(expense);
    }
    void shoot(QWidget* what, const QString& name) {
        settleLayouts();
        expectFitsAndSave(what, galleryDir() + QStringLiteral("/expenses-") + name);
    }
    void closeHost() {
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(ExpensesPageGallery, Empty) {
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(host, QStringLiteral("empty-") + suffix);
        closeHost();
    });
}

TEST_F(ExpensesPageGallery, WithExpenses) {
    seed();
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(host, QStringLiteral("list-") + suffix);
        // Scrolls to the total bar, so the second picture shows the end of the list.
        page->findChild<QScrollArea*>()->ensureWidgetVisible(page->totalBar());
        shoot(host, QStringLiteral("list-end-") + suffix);
        closeHost();
    });
}

TEST_F(ExpensesPageGallery, NewExpenseDialogWithTheRegisterOpen) {
    seed();
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        withDialog([&](AppDialog* dialog, ExpenseDialog* body) {
            QTest::keyClicks(body->amountField(), QStringLiteral("1,250.00"));
            QTest::keyClicks(body->descriptionField(), QStringLiteral("Recibo de agua"));
            // qWait() keeps the event loop running, so repaints and timers set off by the typing
            // get their turn before the picture.
            QTest::qWait(300);
            shoot(dialog, QStringLiteral("dialog-") + suffix);
            auto* scroller = dialog->findChild<QScrollArea*>();
            // A failure here returns from this lambda alone, not from the test.
            ASSERT_NE(scroller, nullptr);
            // The card exists because seed() opened a register.
            scroller->ensureWidgetVisible(body->fromRegisterCard());
            shoot(dialog, QStringLiteral("dialog-register-") + suffix);
        });
        closeHost();
    });
}

TEST_F(ExpensesPageGallery, NewCategoryMode) {
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        withDialog([&](AppDialog* dialog, ExpenseDialog* body) {
            // The press swaps the drop-down for the text field, so it has to come before the
            // typing.
            QTest::mouseClick(body->newCategoryButton(), Qt::LeftButton);
            QTest::keyClicks(body->newCategoryField(), QStringLiteral("Seguridad"));
            QTest::qWait(300);
            shoot(dialog, QStringLiteral("dialog-new-category-") + suffix);
        });
        closeHost();
    });
}
