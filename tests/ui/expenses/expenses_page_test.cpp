/*
 * Works the expenses page and its dialog with key presses and clicks, then compares what the page
 * shows with what the company has stored. A test first puts its rows or an open register in place,
 * then calls showPage(), since the page reads the company when it loads. withDialog() runs the
 * steps of one dialog and waits for the page, so checks after it see the refreshed list; a search
 * typed into the page needs its own settle(). The TEST_P cases cover saves that involve the
 * register, its movements and the categories besides the expense, and run on the company's file
 * and as a LAN register.
 */
#include "expenses_page_fixture.h"

#include "auth/auth_service.h"
#include "core/module_notifiers.h"
#include "data/cash/register_repository.h"
#include "data/finance/expense_repository.h"
#include "db/app_exec.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "ui/expenses/expense_dialog.h"
#include "ui/expenses/expenses_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_check_card.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/category_chips.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Start of the toast for a failed save. The reason follows it, so tests compare with startsWith().
const QString kSaveFailed = QStringLiteral("No se pudo guardar: ");

// Picks `method` in the dialog's drop-down with the keyboard.
void chooseMethod(ExpenseDialog* body, const QString& method) {
    // Goes down one entry per key press, so it finds a method below the starting entry and not one
    // above it. The index check ends the loop at the last entry, where another Down would change
    // nothing; the assertion then reports a method that was not found.
    QComboBox* box = body->methodBox();
    box->setFocus();
    while (box->currentText() != method && box->currentIndex() + 1 < box->count())
        QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentText(), method);
}

// Presses the dialog's action button after checking that it is enabled: a click on a disabled
// button does nothing, and the test would fail later with a less direct message.
void save(AppDialog* dialog) {
    ASSERT_TRUE(dialog->actionButton()->isEnabled());
    QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
}

}  // namespace

// Date, category and method are left untouched, so the stored row shows the defaults: the fixed
// moment, Impuestos and Efectivo. The comma in 1,500.50 separates thousands, so 1500.5 is stored
// and the list writes it back with the comma and a minus sign.
TEST_F(ExpensesPageTest, ANewExpenseStartsOnImpuestosAndReadsTheThousandsComma) {
    showPage();
    withDialog([](AppDialog* dialog, ExpenseDialog* body) {
        EXPECT_TRUE(visibleTexts(dialog).contains(QStringLiteral("Nuevo gasto")));
        EXPECT_EQ(body->categoryBox()->currentText(), QStringLiteral("Impuestos"));
        EXPECT_EQ(body->methodBox()->currentText(), QStringLiteral("Efectivo"));
        EXPECT_EQ(body->dateButton()->text(), QStringLiteral("19/12/2026"));
        EXPECT_TRUE(body->amountField()->hasFocus());
        EXPECT_EQ(body->fromRegisterCard(), nullptr) << "no register is open";
        QTest::keyClicks(body->amountField(), QStringLiteral("1,500.50"));
        // The blanks around the text are gone once it is saved, as listed() shows below.
        QTest::keyClicks(body->descriptionField(), QStringLiteral("  ISV de noviembre "));
        save(dialog);
    });
    EXPECT_EQ(newestToast(), QStringLiteral("Gasto registrado"));
    // ASSERT rather than EXPECT, because first() on the next line needs a stored row.
    ASSERT_EQ(listed(), QStringList{QStringLiteral("ISV de noviembre")});
    const Expense expense = allStored().first();
    EXPECT_EQ(expense.amount, 1500.5);
    EXPECT_EQ(expense.category, QStringLiteral("Impuestos"));
    EXPECT_EQ(expense.date, now());
    EXPECT_FALSE(expense.cashMovementId);
    EXPECT_EQ(cell(QStringLiteral("ISV de noviembre"), QStringLiteral("Monto")).text,
              QStringLiteral("− L 1,500.50"));
    EXPECT_EQ(cell(QStringLiteral("ISV de noviembre"), QStringLiteral("Fecha")).text,
              QStringLiteral("19/12/2026"));
}

// With nothing to choose from, the save falls back on Otros and adds it to the category table as
// well. The reload after the save then finds one category and brings the chips back.
TEST_F(ExpensesPageTest, WithoutAnyCategoryTheExpenseIsSavedAsOtrosAndOtrosIsRegistered) {
    company.db().execute(QStringLiteral("DELETE FROM expense_categories"));
    showPage();
    EXPECT_FALSE(page->chips()->isVisible()) << "no chips without categories";
    withDialog([](AppDialog* dialog, ExpenseDialog* body) {
        EXPECT_EQ(body->categoryBox()->count(), 0);
        QTest::keyClicks(body->amountField(), QStringLiteral("80"));
        save(dialog);
    });
    EXPECT_EQ(allStored().first().category, QStringLiteral("Otros"));
    EXPECT_EQ(ExpenseRepository().categories(), QStringList{QStringLiteral("Otros")});
    EXPECT_TRUE(page->chips()->isVisible());
}

// A refused amount leaves the dialog open with its sentence as the field's error and the text as
// it was typed, so the cases can follow one another in a single dialog. 100000000 is the first
// whole number above the limit of 99,999,999.99.
TEST_F(ExpensesPageTest, OnlyAnAmountAboveZeroIsSavedAndGuardarSaysWhy) {
    showPage();
    withDialog([](AppDialog* dialog, ExpenseDialog* body) {
        const QList<std::pair<QString, QString>> cases = {
            {QString(), QStringLiteral("Escribí el monto.")},
            {QStringLiteral("0"), QStringLiteral("El monto tiene que ser mayor que cero.")},
            {QStringLiteral("0.00"), QStringLiteral("El monto tiene que ser mayor que cero.")},
            {QStringLiteral("-3"), QStringLiteral("El monto no puede ser negativo.")},
            {QStringLiteral("abc"),
             QStringLiteral("Escribí el monto sólo con números, como 150.50.")},
            {QStringLiteral("100000000"),
             QStringLiteral("El monto no puede pasar de L 99,999,999.99.")},
        };
        for (const auto& [typed, sentence] : cases) {
            typeInto(body->amountField(), typed);
            QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible()) << typed.toStdString();
            EXPECT_EQ(body->amountInput()->errorText(), sentence) << typed.toStdString();
            EXPECT_EQ(body->amountField()->text(), typed);
        }
        // Typing a valid amount clears the error before any press of the button. The comma is
        // dropped even when three digits do not follow it, so 2,5 reads as 25. This amount is not
        // saved, so the empty table checked at the end speaks for the six refused ones.
        typeInto(body->amountField(), QStringLiteral("2,5"));
        EXPECT_EQ(body->amountInput()->errorText(), QString());
        EXPECT_EQ(body->value(), 25) << "a comma is never a decimal point";
    });
    EXPECT_TRUE(allStored().isEmpty());
}

// The figures do not follow the filters alike. The total, 300 + 1,200 + 45 = 1,545, and the
// largest category belong to the whole period, while the count follows the chip and the search.
TEST_F(ExpensesPageTest, AChipAndASearchNarrowTheCountButNotThePeriodTotal) {
    addExpense(now().addSecs(-3600), 300, QStringLiteral("Recibo de agua"));
    addExpense(now().addSecs(-7200), 1200, QStringLiteral("Renta diciembre"),
               QStringLiteral("Renta / Alquiler"));
    addExpense(now().addDays(-2), 45, QStringLiteral("Resmas"), QStringLiteral("Papelería"));
    showPage();
    // In the third tile the caption carries the amount and the value carries the category's name.
    const QStringList whole = {QStringLiteral("Total gastado, Este mes: L 1,545.00"),
                               QStringLiteral("Cantidad de gastos, Registrados en el período: 3"),
                               QStringLiteral("Mayor categoría, L 1,200.00: Renta / Alquiler")};
    EXPECT_EQ(figures(), whole);
    EXPECT_EQ(page->chips()->chips().first()->text(), QStringLiteral("Todas"));

    clickChip(QStringLiteral("Papelería"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Resmas")});
    EXPECT_EQ(figures().at(0), whole.at(0));
    EXPECT_EQ(figures().at(1), QStringLiteral("Cantidad de gastos, Registrados en el período: 1"));
    EXPECT_EQ(figures().at(2), whole.at(2));
    EXPECT_EQ(page->totalLabel()->text(), QStringLiteral("L 1,545.00"));

    // Lifts the chip first: with Papelería still chosen, neither AGUA nor alquiler would find its
    // row.
    clickChip(QStringLiteral("Todas"));
    // Capitals find the lower-case word, so the search ignores case. typeInto() does not wait for
    // the read, hence the settle() after it.
    typeInto(page->search(), QStringLiteral("AGUA"));
    settle();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Recibo de agua")});
    EXPECT_EQ(figures().at(0), whole.at(0));
    EXPECT_EQ(figures().at(1), QStringLiteral("Cantidad de gastos, Registrados en el período: 1"));
    EXPECT_EQ(page->totalLabel()->text(), QStringLiteral("L 1,545.00"));

    typeInto(page->search(), QStringLiteral("alquiler"));
    settle();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Renta diciembre")})
        << "the category is searched";
    // A search without results hides the total bar and shows the empty message, although the
    // period itself still has three expenses.
    typeInto(page->search(), QStringLiteral("nada de esto"));
    settle();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("No hay gastos en este período")));
    EXPECT_FALSE(page->totalBar()->isVisible());
}

// The amounts are powers of two, so a total tells exactly which rows went into it: 1 + 2 = 3 for
// today, 1 + 2 + 4 + 8 + 16 = 31 for the month and 127 for all seven. A month that lost its last
// evening would read 15.
TEST_F(ExpensesPageTest, TodayAndThisMonthEndAtTheLastMomentOfTheirLastDay) {
    const QDate today = now().date();
    addExpense(QDateTime(today, QTime(0, 0)), 1, QStringLiteral("Hoy temprano"));
    // The last millisecond of the day still counts as today, while the midnight in the next line
    // belongs to tomorrow. A limit at 23:59:59 sharp would lose this row.
    addExpense(QDateTime(today, QTime(23, 59, 59, 999)), 2, QStringLiteral("Hoy tarde"));
    addExpense(QDateTime(today.addDays(1), QTime(0, 0)), 4, QStringLiteral("Mañana"));
    addExpense(QDateTime(QDate(2026, 12, 1), QTime(0, 0)), 8, QStringLiteral("Inicio de mes"));
    // The same pair of moments for the month: its last millisecond is in, the first midnight of
    // January is out.
    addExpense(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)), 16,
               QStringLiteral("Fin de mes"));
    addExpense(QDateTime(QDate(2027, 1, 1), QTime(0, 0)), 32, QStringLiteral("Mes que viene"));
    // One millisecond before the month starts, so it must show up in the full history alone.
    addExpense(QDateTime(QDate(2026, 11, 30), QTime(23, 59, 59, 999)), 64,
               QStringLiteral("Mes pasado"));
    showPage();
    // One press of the period selector, where segment 0 is today, 1 this month and 2 the whole
    // history. The rows are expected newest first.
    struct Case {
        int segment;
        QStringList listed;
        QString total;
    };
    for (const Case& c : {
             Case{0,
                  {QStringLiteral("Hoy tarde"), QStringLiteral("Hoy temprano")},
                  QStringLiteral("Total gastado, Hoy: L 3.00")},
             Case{1,
                  {QStringLiteral("Fin de mes"), QStringLiteral("Mañana"),
                   QStringLiteral("Hoy tarde"), QStringLiteral("Hoy temprano"),
                   QStringLiteral("Inicio de mes")},
                  QStringLiteral("Total gastado, Este mes: L 31.00")},
             Case{2,
                  {QStringLiteral("Mes que viene"), QStringLiteral("Fin de mes"),
                   QStringLiteral("Mañana"), QStringLiteral("Hoy tarde"),
                   QStringLiteral("Hoy temprano"), QStringLiteral("Inicio de mes"),
                   QStringLiteral("Mes pasado")},
                  QStringLiteral("Total gastado, Histórico: L 127.00")},
         }) {
        clickPeriod(c.segment);
        EXPECT_EQ(listed(), c.listed) << c.segment;
        EXPECT_EQ(figures().first(), c.total) << c.segment;
    }
}

// Blanks count as no new category, so the save uses the choice still held by the hidden drop-down.
TEST_F(ExpensesPageTest, ANewCategoryOfBlanksKeepsTheOneChosenInTheList) {
    showPage();
    withDialog([](AppDialog* dialog, ExpenseDialog* body) {
        body->categoryBox()->setFocus();
        // Moves off the default, Impuestos, so that the stored category proves the choice was kept
        // and not merely reset.
        QTest::keyClick(body->categoryBox(), Qt::Key_Down);  // "Mantenimiento"
        QTest::mouseClick(body->newCategoryButton(), Qt::LeftButton);
        EXPECT_TRUE(body->newCategoryField()->isVisible());
        EXPECT_FALSE(body->categoryBox()->isVisible());
        QTest::keyClicks(body->newCategoryField(), QStringLiteral("   "));
        QTest::keyClicks(body->amountField(), QStringLiteral("10"));
        save(dialog);
    });
    // value(0) gives an empty expense when nothing was stored, so a failed save shows as a plain
    // mismatch.
    EXPECT_EQ(allStored().value(0).category, QStringLiteral("Mantenimiento"));

    // A real name is trimmed, stored with the expense and added to the categories, which gives the
    // page a chip to click.
    withDialog([](AppDialog* dialog, ExpenseDialog* body) {
        QTest::mouseClick(body->newCategoryButton(), Qt::LeftButton);
        QTest::keyClicks(body->newCategoryField(), QStringLiteral(" Seguridad "));
        QTest::keyClicks(body->amountField(), QStringLiteral("15"));
        save(dialog);
    });
    // Both expenses carry the same fixed moment, and the one saved later comes first.
    EXPECT_EQ(allStored().value(0).category, QStringLiteral("Seguridad"));
    EXPECT_TRUE(ExpenseRepository().categories().contains(QStringLiteral("Seguridad")));
    clickChip(QStringLiteral("Seguridad"));
    EXPECT_EQ(page->list()->rows().size(), 1);
}

// The dialog's button shows a day without its time. Saving without picking one must give back the
// stored moment down to the millisecond, 14:03:22.120, while picking a day replaces it with
// midnight of that day.
TEST_F(ExpensesPageTest, EditingKeepsTheTimeUnlessADayIsPickedAndKeepsAnUnlistedCategory) {
    const QDateTime at(QDate(2026, 12, 10), QTime(14, 3, 22, 120));
    const qint64 id = addExpense(at, 99.9, QStringLiteral("Fletes"), QStringLiteral("Mensajería"));
    showPage();
    withDialog(
        [](AppDialog* dialog, ExpenseDialog* body) {
            EXPECT_TRUE(visibleTexts(dialog).contains(QStringLiteral("Editar gasto")));
            EXPECT_EQ(body->amountField()->text(), QStringLiteral("99.90"));
            // Mensajería is not among the entries, so the drop-down rests on Impuestos. Saving
            // without touching it must not write that entry over the stored category.
            EXPECT_EQ(body->categoryBox()->currentText(), QStringLiteral("Impuestos"));
            typeInto(body->amountField(), QStringLiteral("120"));
            save(dialog);
        },
        QStringLiteral("Fletes"));
    EXPECT_EQ(newestToast(), QStringLiteral("Gasto actualizado"));
    EXPECT_EQ(stored(id).amount, 120);
    EXPECT_EQ(stored(id).date, at);
    EXPECT_EQ(stored(id).category, QStringLiteral("Mensajería"));

    withDialog(
        [](AppDialog* dialog, ExpenseDialog* body) {
            // Registered before the click that opens the calendar, because the check right after
            // the click already expects the chosen day on the button.
            whenDialogOpens(
                [](AppModalOverlay* dates) {
                    auto* calendar = dates->findChild<QCalendarWidget*>();
                    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 10));
                    // The calendar runs from the start of 2020 to one year after the fixed day.
                    EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
                    EXPECT_EQ(calendar->maximumDate(), QDate(2027, 12, 19));
                    calendar->setSelectedDate(QDate(2026, 12, 4));
                    QTest::mouseClick(static_cast<AppDialog*>(dates)->actionButton(),
                                      Qt::LeftButton);
                },
                dialog);
            QTest::mouseClick(body->dateButton(), Qt::LeftButton);
            EXPECT_EQ(body->dateButton()->text(), QStringLiteral("04/12/2026"));
            save(dialog);
        },
        QStringLiteral("Fletes"));
    EXPECT_EQ(stored(id).date, QDateTime(QDate(2026, 12, 4), QTime(0, 0)));
}

// All three rows share the default category, so the chip hides none of them. The oldest dates from
// 9 November, so three rows after the return prove that the whole history is still chosen; this
// month would list two.
TEST_F(ExpensesPageTest, ShowingTheModuleAgainEmptiesTheSearchAndKeepsPeriodAndChip) {
    addExpense(now(), 10, QStringLiteral("Agua"));
    addExpense(now(), 20, QStringLiteral("Luz"));
    addExpense(now().addDays(-40), 30, QStringLiteral("Vieja"));
    showPage();
    clickPeriod(2);
    clickChip(QStringLiteral("Servicios básicos"));
    typeInto(page->search(), QStringLiteral("agua"));
    settle();
    EXPECT_EQ(listed().size(), 1);
    // Setting the page's own label stands for the user coming back to the module.
    kActiveModule().set(ExpensesPage::kModuleLabel);
    settle();
    EXPECT_TRUE(page->search()->text().isEmpty());
    EXPECT_EQ(page->period(), ExpensePeriod::all);
    EXPECT_EQ(page->category(), std::optional<QString>(QStringLiteral("Servicios básicos")));
    EXPECT_EQ(listed().size(), 3);
    // The notifier is not part of the fixture, so the test clears it itself.
    kActiveModule().set(QString());
}

TEST_F(ExpensesPageTest, FailedLoadsAndDeletesSayWhy) {
    addExpense(now(), 10, QStringLiteral("Sigue"));
    showPage();
    // RAISE(ABORT) makes the statement fail and undoes what it changed, so the row is still there
    // after the refused delete.
    company.db().execute(
        QStringLiteral("CREATE TRIGGER keep_expenses BEFORE DELETE ON expenses BEGIN "
                       "SELECT RAISE(ABORT, 'borrado bloqueado'); END"));
    deleteRow(QStringLiteral("Sigue"));
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo eliminar: ")))
        << newestToast().toStdString();
    EXPECT_EQ(allStored().size(), 1);

    // Loading reads the categories along with the expenses, so the missing table fails the load as
    // a whole. The page then keeps the rows it already had.
    company.db().execute(QStringLiteral("DROP TABLE expense_categories"));
    page->load();
    settle();
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Sigue")}) << "the list stays";
}

// Paying 120 from a register opened with 500 leaves 380 and writes one movement. From then on the
// two records part: raising the expense to 200 or deleting it changes neither the movement nor the
// expected cash.
TEST_P(ExpensesPageOnBoth, ACashExpenseLeavesTheOpenRegisterAndItsMovementStays) {
    addTestUser(QStringLiteral("Marta"), QStringLiteral("cajero"), QStringLiteral("4821"),
                {QStringLiteral("cash_out")});
    // The expense takes its user name from this session.
    ASSERT_TRUE(AuthService::instance().loginConPin(QStringLiteral("4821")));
    openRegister(500);
    showPage();
    withDialog([](AppDialog* dialog, ExpenseDialog* body) {
        ASSERT_NE(body->fromRegisterCard(), nullptr);
        EXPECT_TRUE(body->fromRegisterCard()->isVisible());
        EXPECT_TRUE(body->fromRegisterCard()->isChecked()) << "on while a register is open";
        QTest::keyClicks(body->amountField(), QStringLiteral("120"));
        QTest::keyClicks(body->descriptionField(), QStringLiteral("Recibo de agua"));
        save(dialog);
    });
    ASSERT_EQ(listed(), QStringList{QStringLiteral("Recibo de agua")});
    EXPECT_EQ(cell(QStringLiteral("Recibo de agua"), QStringLiteral("Método")).subtitle,
              QStringLiteral("Desde caja"));
    EXPECT_EQ(expectedCash(), 380);
    const Expense expense = allStored().first();
    EXPECT_EQ(expense.userName, QStringLiteral("Marta"));
    // Follows the id kept in the expense to the movement's own row. The size check guards the
    // first() calls below, which need a row.
    const Rows movement = company.db().rawQuery(
        QStringLiteral("SELECT * FROM cash_movements WHERE id = ?"), {*expense.cashMovementId});
    ASSERT_EQ(movement.size(), 1);
    EXPECT_EQ(movement.first().toText(QStringLiteral("type")), QStringLiteral("expense"));
    EXPECT_EQ(movement.first().toText(QStringLiteral("note")), QStringLiteral("Recibo de agua"));
    EXPECT_EQ(movement.first().toText(QStringLiteral("category")), QStringLiteral("Impuestos"));
    EXPECT_EQ(movement.first().toDouble(QStringLiteral("amount")), 120);

    withDialog(
        [](AppDialog* dialog, ExpenseDialog* body) {
            EXPECT_EQ(body->fromRegisterCard(), nullptr) << "never when editing";
            typeInto(body->amountField(), QStringLiteral("200"));
            save(dialog);
        },
        QStringLiteral("Recibo de agua"));
    EXPECT_EQ(allStored().first().amount, 200);
    // The edited expense still points to the same movement, even though the amounts now differ.
    EXPECT_EQ(allStored().first().cashMovementId, expense.cashMovementId);
    EXPECT_EQ(expectedCash(), 380) << "the movement is left as it was";

    deleteRow(QStringLiteral("Recibo de agua"));
    EXPECT_EQ(newestToast(), QStringLiteral("Gasto eliminado"));
    EXPECT_TRUE(allStored().isEmpty());
    EXPECT_EQ(movementCount(), 1);
    EXPECT_EQ(expectedCash(), 380);
    // The service is a singleton that outlives the fixture, so the session is closed here.
    AuthService::instance().logout();
}

// Two ways to end without a movement. A transfer hides the card but leaves its flag on, so the
// flag alone cannot decide. A register closed while the dialog is open leaves a checked card that
// no longer holds true, so the save has to go by the register's state at that moment.
TEST_P(ExpensesPageOnBoth, ATransferOrARegisterClosedMeanwhileWritesNoMovement) {
    openRegister(500);
    showPage();
    withDialog([](AppDialog* dialog, ExpenseDialog* body) {
        QTest::keyClicks(body->amountField(), QStringLiteral("75"));
        QTest::keyClicks(body->descriptionField(), QStringLiteral("Pago de internet"));
        chooseMethod(body, QStringLiteral("Transferencia"));
        EXPECT_FALSE(body->fromRegisterCard()->isVisible());
        EXPECT_TRUE(body->fromRegister()) << "the flag stays as it was";
        save(dialog);
    });
    EXPECT_EQ(movementCount(), 0);
    EXPECT_EQ(expectedCash(), 500);
    EXPECT_FALSE(allStored().first().cashMovementId);
    EXPECT_EQ(allStored().first().method, QStringLiteral("Transferencia"));

    withDialog([](AppDialog* dialog, ExpenseDialog* body) {
        EXPECT_TRUE(body->fromRegisterCard()->isChecked());
        QTest::keyClicks(body->amountField(), QStringLiteral("40"));
        QTest::keyClicks(body->descriptionField(), QStringLiteral("Tras el cierre"));
        const RegisterRepository registers;
        // Closes the register once the fields are filled and before the save. currentOpen() is
        // dereferenced, which relies on the register opened at the start of the test.
        registers.close(*registers.currentOpen(), 500, {}, {});
        save(dialog);
    });
    EXPECT_EQ(newestToast(), QStringLiteral("Gasto registrado"));
    EXPECT_EQ(listed().first(), QStringLiteral("Tras el cierre"));
    EXPECT_FALSE(allStored().first().cashMovementId);
    EXPECT_EQ(movementCount(), 0);
}

// The save involves a new category, a cash movement and the expense. The trigger refuses the
// expense, and the checks then require that neither of the other two stays behind, whatever order
// they were written in.
TEST_P(ExpensesPageOnBoth, AnInsertTheDatabaseRefusesLeavesNoMovementAndNoCategory) {
    openRegister(500);
    company.db().execute(
        QStringLiteral("CREATE TRIGGER refuse_expenses BEFORE INSERT ON expenses BEGIN "
                       "SELECT RAISE(ABORT, 'gasto rechazado'); END"));
    showPage();
    withDialog([](AppDialog* dialog, ExpenseDialog* body) {
        QTest::mouseClick(body->newCategoryButton(), Qt::LeftButton);
        QTest::keyClicks(body->newCategoryField(), QStringLiteral("Seguridad"));
        QTest::keyClicks(body->amountField(), QStringLiteral("60"));
        EXPECT_TRUE(body->fromRegisterCard()->isChecked());
        save(dialog);
    });
    EXPECT_TRUE(newestToast().startsWith(kSaveFailed)) << newestToast().toStdString();
    // The database's own reason has to reach the user on both executors.
    EXPECT_TRUE(newestToast().contains(QStringLiteral("gasto rechazado")))
        << newestToast().toStdString();
    EXPECT_EQ(movementCount(), 0);
    // A movement left behind would show here as 500 − 60 = 440.
    EXPECT_EQ(expectedCash(), 500);
    EXPECT_FALSE(ExpenseRepository().categories().contains(QStringLiteral("Seguridad")));
    EXPECT_TRUE(allStored().isEmpty());
}
// The TEST_P cases run through this instantiation; GoogleTest does not run them without one.
INSTANTIATE_ON_BOTH_EXECUTORS(ExpensesPageOnBoth);
