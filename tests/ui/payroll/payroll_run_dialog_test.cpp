/*
 * Checks the dialog that turns a draft into a payroll run: the proposed period, the edits to a
 * line, the totals, and what saving writes. Most tests store employees, open the dialog on
 * `draft()` through withRunDialog, act on it in a callback, and then read runs and expenses back
 * from the repositories. withRunDialog answers whether a run was saved. The tests that save in the
 * ordinary way wait inside the callback until the dialog has gone, and those declared with TEST_P
 * run on both executors.
 */
#include "payroll_dialogs_fixture.h"

#include "core/money.h"
#include "data/finance/expense_repository.h"
#include "data/finance/payroll_repository.h"
#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/payroll/payroll_line_editor.h"
#include "ui/payroll/payroll_run_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_check_card.h"
#include "ui/shared/lists/app_wide_table.h"
#include "ui/shared/text/app_label.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

namespace {

struct PeriodCase {
    QDate today;
    QString period;
};

// The texts of one line's row, cell by cell.
QStringList rowTexts(PayrollRunDialog* body, int row) {
    // Without a note a row gives seven texts: name, salary, extras, IHSS, RAP, other deductions
    // and net. A note adds an eighth right after the name and moves the rest along by one.
    QStringList texts;
    for (const AppLabel* label : body->rows().at(row)->findChildren<AppLabel*>())
        texts << label->fullText();
    return texts;
}

}  // namespace

TEST_F(PayrollDialogsTest, ThePeriodIsTheHalfOfTheMonthTodayFallsIn) {
    // The days sit on the edges of the halves: the 1st and 15th belong to the first, the 16th and
    // the last day to the second. The second half ends with the month itself, so February gives 29
    // in 2024, a leap year, and 28 in 2025.
    const QList<PeriodCase> cases = {{QDate(2026, 10, 15), QStringLiteral("1 al 15 de octubre")},
                                     {QDate(2026, 9, 1), QStringLiteral("1 al 15 de septiembre")},
                                     {QDate(2024, 2, 16), QStringLiteral("16 al 29 de febrero")},
                                     {QDate(2025, 2, 16), QStringLiteral("16 al 28 de febrero")},
                                     {QDate(2026, 10, 31), QStringLiteral("16 al 31 de octubre")},
                                     {QDate(2026, 4, 30), QStringLiteral("16 al 30 de abril")},
                                     {QDate(2027, 1, 20), QStringLiteral("16 al 31 de enero")}};
    for (const PeriodCase& c : cases)
        EXPECT_EQ(PayrollRunDialog::periodFor(c.today), c.period)
            << c.today.toString().toStdString();

    addEmployee(QStringLiteral("Ana López"), 15000);
    // The date passed at the end stands in for today, so the field must open with that day's half
    // already filled in.
    withRunDialog(
        draft(),
        [](AppDialog*, PayrollRunDialog* body) {
            EXPECT_EQ(body->periodField()->text(), QStringLiteral("16 al 29 de febrero"));
            EXPECT_EQ(body->methodBox()->currentText(), QStringLiteral("Transferencia"));
        },
        QDate(2024, 2, 16));
}

TEST_F(PayrollDialogsTest, ABonusTypedWithACommaGoesUnderExtrasAndRaisesTheNet) {
    addEmployee(QStringLiteral("Ana López"), 15000);
    addEmployee(QStringLiteral("Beto Cruz"), 10000);
    withRunDialog(draft(), [](AppDialog* dialog, PayrollRunDialog* body) {
        ASSERT_EQ(body->rows().size(), 2);
        // Ana: IHSS 291.89 and RAP 49.87 of the default rules.
        EXPECT_EQ(rowTexts(body, 0), (QStringList{"Ana López", "L 15,000.00", "—", "L 291.89",
                                                  "L 49.87", "—", "L 14,658.24"}));
        // Beto earns less than the ceiling, so he pays 2.5 % IHSS, 250.00, and no RAP. His
        // 9,750.00 and Ana's 14,658.24 make a net of 24,408.24 before the bonus.
        const double net = body->net();
        EXPECT_EQ(body->netLabel()->fullText(), Money::format(net));
        EXPECT_EQ(dialog->actionButton()->text(),
                  QStringLiteral("Guardar y pagar · ") + Money::format(net));

        // The comma is dropped, so this is 1500. A bonus does not enter the base of IHSS or RAP,
        // so it reaches the net whole: 14,658.24 becomes 16,158.24.
        typeBonus(dialog, body, 0, QStringLiteral("1,500"));
        EXPECT_EQ(body->lines().at(0).bonus, 1500);
        EXPECT_EQ(rowTexts(body, 0), (QStringList{"Ana López", "L 15,000.00", "L 1,500.00",
                                                  "L 291.89", "L 49.87", "—", "L 16,158.24"}));
        EXPECT_DOUBLE_EQ(body->net(), net + 1500);
        // Both salaries and the bonus: 15,000 + 10,000 + 1,500.
        EXPECT_EQ(body->grossLabel()->fullText(), QStringLiteral("L 26,500.00"));
        EXPECT_EQ(body->netLabel()->fullText(), Money::format(net + 1500));
        EXPECT_EQ(dialog->actionButton()->text(),
                  QStringLiteral("Guardar y pagar · ") + Money::format(net + 1500));
        EXPECT_EQ(body->lines().at(0).salary, 15000) << "salary, IHSS and RAP stay";
        EXPECT_EQ(body->lines().at(0).ihss, 291.89);
    });
}

TEST_F(PayrollDialogsTest, LettersCountAsZeroAndADeductionShowsUnderOthers) {
    addEmployee(QStringLiteral("Ana López"), 10000);
    withRunDialog(draft(), [](AppDialog* dialog, PayrollRunDialog* body) {
        // The changes are made in a second dialog on top of the run, and `press` confirms that
        // one. The run's own line is read after it has closed.
        editRow(dialog, body, 0, [](AppDialog* editor, PayrollLineEditor* fields) {
            typeInto(fields->bonusField(), QStringLiteral("mucho"));
            typeInto(fields->advanceField(), QStringLiteral("1,000"));
            typeInto(fields->noteField(), QStringLiteral("  prestamo de octubre  "));
            press(editor);
        });
        const PayrollItem line = body->lines().at(0);
        // Text that is no number counts as 0 and does not block the editor; the extras cell then
        // shows a dash.
        EXPECT_EQ(line.bonus, 0);
        EXPECT_EQ(line.advance, 1000);
        // The blanks typed around the note are trimmed.
        EXPECT_EQ(line.note, QStringLiteral("prestamo de octubre"));
        EXPECT_EQ(rowTexts(body, 0),
                  (QStringList{"Ana López", "prestamo de octubre", "L 10,000.00", "—", "L 250.00",
                               "—", "L 1,000.00", "L 8,750.00"}));
        // The advance counts as a deduction beside the IHSS: 250 + 1,000 = 1,250, which leaves
        // 8,750 of the 10,000.
        EXPECT_EQ(body->deductionsLabel()->fullText(), QStringLiteral("L 1,250.00"));
    });
}

TEST_F(PayrollDialogsTest, ThePaidSwitchFlipsTheMainButton) {
    addEmployee(QStringLiteral("Ana López"), 10000);
    withRunDialog(draft(), [](AppDialog* dialog, PayrollRunDialog* body) {
        // The dialog opens set to pay, so the first click turns the run into a draft and the
        // second turns it back.
        ASSERT_TRUE(body->paidCard()->isChecked());
        QTest::mouseClick(body->paidCard(), Qt::LeftButton);
        EXPECT_FALSE(body->paid());
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Guardar borrador"));
        QTest::mouseClick(body->paidCard(), Qt::LeftButton);
        EXPECT_TRUE(body->paid());
        // The amount on the button is the net, 10,000.00 less 250.00 of IHSS. The draft's text
        // carries no amount, because nothing is paid out.
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Guardar y pagar · L 9,750.00"));
    });
}

TEST_P(PayrollDialogsOnBoth, ADoubleClickSavesOnePaidRunAndItsExpense) {
    addEmployee(QStringLiteral("Ana López"), 15000);
    addEmployee(QStringLiteral("Beto Cruz"), 10000);
    const bool saved = withRunDialog(draft(), [](AppDialog* dialog, PayrollRunDialog* body) {
        // Two steps down from "Transferencia", the method the dialog opens with, lead to "Cheque".
        QTest::keyClick(body->methodBox(), Qt::Key_Down);
        QTest::keyClick(body->methodBox(), Qt::Key_Down);
        EXPECT_EQ(body->method(), QStringLiteral("Cheque"));
        typeInto(body->periodField(), QStringLiteral("  1 al 15 de octubre  "));
        // The double click and the extra press all land before the save has ended. The first
        // starts it and disables the button, so the later ones must not store a second run.
        QTest::mouseDClick(dialog->actionButton(), Qt::LeftButton);
        press(dialog);
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Guardando..."));
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
        // The save ends after the click has returned, so the callback waits here until the dialog
        // closes itself.
        EXPECT_TRUE(waitUntil([dialog] { return !dialog->isVisible(); }));
    });
    EXPECT_TRUE(saved);
    const QList<PayrollRun> runs = PayrollRepository().runs();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs.first().isPaid());
    EXPECT_EQ(runs.first().period, QStringLiteral("1 al 15 de octubre"));
    // Ana's 14,658.24 and Beto's 9,750.00 make 24,408.24, and the single expense below has to
    // carry the same amount.
    EXPECT_DOUBLE_EQ(runs.first().net, 14658.24 + 9750);
    EXPECT_EQ(PayrollRepository().itemsOf(*runs.first().id).size(), 2);
    const QList<Expense> expenses = ExpenseRepository().list();
    ASSERT_EQ(expenses.size(), 1);
    EXPECT_EQ(expenses.first().category, QStringLiteral("Planilla"));
    EXPECT_EQ(expenses.first().method, QStringLiteral("Cheque"));
    EXPECT_DOUBLE_EQ(expenses.first().amount, runs.first().net);
    // The description joins the run's reference and its period, with the blanks typed around the
    // period already trimmed.
    EXPECT_EQ(expenses.first().description,
              QStringLiteral("Planilla PL-0001 · 1 al 15 de octubre"));
    EXPECT_EQ(expenses.first().userName, QStringLiteral("Marta"));
}

TEST_P(PayrollDialogsOnBoth, ADraftIsSavedWithoutAnExpense) {
    addEmployee(QStringLiteral("Ana López"), 10000);
    const bool saved = withRunDialog(draft(), [](AppDialog* dialog, PayrollRunDialog* body) {
        // Switches off the paid card, which is on when the dialog opens.
        QTest::mouseClick(body->paidCard(), Qt::LeftButton);
        press(dialog);
        EXPECT_TRUE(waitUntil([dialog] { return !dialog->isVisible(); }));
    });
    EXPECT_TRUE(saved);
    const QList<PayrollRun> runs = PayrollRepository().runs();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_FALSE(runs.first().isPaid());
    // A draft is linked to no expense, and the list below shows that none was booked on the side
    // either.
    EXPECT_EQ(runs.first().expenseId, std::nullopt);
    EXPECT_TRUE(ExpenseRepository().list().isEmpty());
}

TEST_P(PayrollDialogsOnBoth, EveryLineZeroToastsAndTheButtonWorksAgain) {
    // A salary of 0 without extras leaves a line that is worth nothing. A run made up of such
    // lines is refused as if it had no employees.
    addEmployee(QStringLiteral("Ana López"), 0);
    const bool saved = withRunDialog(draft(), [](AppDialog* dialog, PayrollRunDialog* body) {
        pressSave(dialog, body);
        EXPECT_EQ(newestToast(), QStringLiteral("La planilla no tiene empleados."));
        EXPECT_TRUE(dialog->isVisible());
        // A save disables both buttons while it runs, so a refusal has to enable them again or the
        // dialog would be stuck.
        EXPECT_TRUE(dialog->actionButton()->isEnabled());
        EXPECT_TRUE(dialog->closeButton()->isEnabled());
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Guardar y pagar · L 0.00"));

        // Still usable: a bonus makes the line worth saving.
        typeBonus(dialog, body, 0, QStringLiteral("500"));
        press(dialog);
        EXPECT_TRUE(waitUntil([dialog] { return !dialog->isVisible(); }));
    });
    EXPECT_TRUE(saved);
    // The reference is numbered from what was stored, so the first run that goes through must
    // still be PL-0001.
    ASSERT_EQ(PayrollRepository().runs().size(), 1);
    EXPECT_EQ(PayrollRepository().runs().first().reference, QStringLiteral("PL-0001"))
        << "the refused save drew no number";
}

TEST_P(PayrollDialogsOnBoth, AFailedSaveKeepsEverythingAndWritesNothing) {
    addEmployee(QStringLiteral("Ana López"), 10000);
    // The trigger makes the database itself refuse the run, so the error takes the real path from
    // the insert to the toast. Its text, "disco lleno", is what the toast has to repeat.
    company.db().execute(
        QStringLiteral("CREATE TRIGGER refuse_runs BEFORE INSERT ON payroll_runs BEGIN "
                       "SELECT RAISE(ABORT, 'disco lleno'); END"));
    const bool saved = withRunDialog(draft(), [&](AppDialog* dialog, PayrollRunDialog* body) {
        typeBonus(dialog, body, 0, QStringLiteral("200"));
        pressSave(dialog, body);
        EXPECT_TRUE(newestToast().contains(QStringLiteral("disco lleno")))
            << newestToast().toStdString();
        EXPECT_TRUE(dialog->isVisible());
        // The bonus and the period survive the failure, so the user can try again without typing
        // them anew.
        EXPECT_EQ(body->lines().at(0).bonus, 200);
        EXPECT_EQ(body->periodField()->text(), QStringLiteral("1 al 15 de octubre"));
        EXPECT_TRUE(dialog->actionButton()->isEnabled());

        // With the trigger gone the same dialog saves on the next press, without being reopened.
        company.db().execute(QStringLiteral("DROP TRIGGER refuse_runs"));
        press(dialog);
        EXPECT_TRUE(waitUntil([dialog] { return !dialog->isVisible(); }));
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(PayrollRepository().runs().size(), 1);
    // The run and its expense stand or fall together. An expense left over from the refused try
    // would make two here.
    EXPECT_EQ(ExpenseRepository().list().size(), 1) << "the failed try booked nothing";
}

TEST_F(PayrollDialogsTest, ClosedWhileSavingItStillAnswersThatTheRunWasSaved) {
    addEmployee(QStringLiteral("Ana López"), 10000);
    EXPECT_TRUE(withRunDialog(draft(), [](AppDialog* dialog, PayrollRunDialog* body) {
        press(dialog);
        // Makes sure that the save is still under way; otherwise the test would close a dialog
        // that has already finished. The close button is disabled meanwhile, so the dialog can be
        // closed just from code, as below.
        ASSERT_TRUE(body->saving());
        EXPECT_FALSE(dialog->closeButton()->isEnabled());
        // As the shell does when it closes every dialog.
        dialog->reject();
    })) << "the page has to reload: the run is stored";
    EXPECT_EQ(PayrollRepository().runs().size(), 1);
}

TEST_F(PayrollDialogsTest, OnAPhoneTheTableScrollsSidewaysAndGrowsWithANote) {
    addEmployee(QStringLiteral("Ana López"), 10000);
    addEmployee(QStringLiteral("Beto Cruz"), 8000);
    // The host is narrowed before the dialog opens, so the dialog is laid out at phone width from
    // the start.
    host->resize(420, 844);
    settleLayouts();
    withRunDialog(draft(), [](AppDialog* dialog, PayrollRunDialog* body) {
        settleLayouts();
        auto* table = body->findChild<AppWideTable*>();
        ASSERT_TRUE(table->scrolls());
        auto* scroller = table->findChild<QScrollArea*>();
        const int before = scroller->height();
        // Row 1 is the last one, the row that would be cut off if the table kept its old height
        // once the note adds a line.
        editRow(dialog, body, 1, [](AppDialog* editor, PayrollLineEditor* fields) {
            typeInto(fields->noteField(), QStringLiteral("adelanto"));
            press(editor);
        });
        settleLayouts();
        EXPECT_GT(scroller->height(), before);
        // The viewport is measured and not the scroller, because a horizontal scroll bar can take
        // part of the scroller's height.
        EXPECT_GE(scroller->viewport()->height(), scroller->widget()->sizeHint().height())
            << "the last row is not cut";
        EXPECT_TRUE(fitsItsWindow(dialog));
    });
}

TEST_F(PayrollDialogsTest, ClosingWithoutSavingWritesNothing) {
    addEmployee(QStringLiteral("Ana López"), 10000);
    // Nothing is pressed but the close button, so the answer must be false and the company must
    // hold no run.
    EXPECT_FALSE(withRunDialog(draft(), [](AppDialog* dialog, PayrollRunDialog*) {
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    }));
    EXPECT_TRUE(PayrollRepository().runs().isEmpty());
}

// A TEST_P suite needs an instantiation to get its parameters; without this line the tests above
// declared with TEST_P would not run on either executor.
INSTANTIATE_ON_BOTH_EXECUTORS(PayrollDialogsOnBoth);
