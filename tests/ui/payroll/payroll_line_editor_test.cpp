/*
 * Checks the small editor that changes one line of a payroll run. The first two tests build the
 * editor directly and look at how amounts turn into text and back. The other two open it as a
 * dialog through ask, with a callback registered beforehand to type and press, and look at the
 * answer: a changed copy of the line when applied, nothing when closed.
 */
#include "payroll_dialogs_fixture.h"

#include "support/ui_helpers.h"
#include "ui/payroll/payroll_line_editor.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The four amounts a test cares about are parameters. Salary, deductions, name and employee are
// fixed, so a test can check that the editor hands them back unchanged.
PayrollItem lineOf(double bonus, double overtime, double advance, double other) {
    PayrollItem line;
    line.employeeId = 7;
    line.name = QStringLiteral("Ana López");
    line.position = QStringLiteral("Cajera");
    line.salary = 15000;
    line.ihss = 291.89;
    line.rap = 49.87;
    line.bonus = bonus;
    line.overtime = overtime;
    line.advance = advance;
    line.other = other;
    line.note = QStringLiteral("metas");
    return line;
}

struct TypedCase {
    QString typed;
    double read;
};

}  // namespace

TEST_F(PayrollDialogsTest, TheEditorShowsEachAmountAsItReadsBackAndZeroAsEmpty) {
    PayrollLineEditor editor(lineOf(500, 0, 1250.75, 3));
    // Whole amounts keep one decimal, so 500 shows as "500.0", while 1250.75 shows both of its
    // decimals.
    EXPECT_EQ(editor.bonusField()->text(), QStringLiteral("500.0"));
    EXPECT_EQ(editor.overtimeField()->text(), QString());
    EXPECT_EQ(editor.advanceField()->text(), QStringLiteral("1250.75"));
    EXPECT_EQ(editor.otherField()->text(), QStringLiteral("3.0"));
    EXPECT_EQ(editor.noteField()->text(), QStringLiteral("metas"));
}

TEST_F(PayrollDialogsTest, TypedAmountsDropTheirCommasAndWhatIsNoNumberIsZero) {
    // Commas and outer blanks are dropped before reading, so " 2,000.50 " gives 2000.5. A minus
    // sign is kept: "-75" stays negative and is not turned into zero.
    const QList<TypedCase> cases = {{QStringLiteral("1,500"), 1500},
                                    {QStringLiteral(" 2,000.50 "), 2000.5},
                                    {QStringLiteral("abc"), 0},
                                    {QString(), 0},
                                    {QStringLiteral("-75"), -75}};
    for (const TypedCase& c : cases) {
        PayrollLineEditor editor(lineOf(0, 0, 0, 0));
        typeInto(editor.overtimeField(), c.typed);
        EXPECT_EQ(editor.edited().overtime, c.read) << c.typed.toStdString();
    }
}

TEST_F(PayrollDialogsTest, ApplyingReplacesTheFourAmountsAndTheNoteOnly) {
    const PayrollItem line = lineOf(500, 0, 0, 0);
    // The lambda is called on the spot, which keeps the callback and the ask it serves together
    // and lets the result be const.
    const std::optional<PayrollItem> edited = [&] {
        whenDialogOpens([](AppModalOverlay* overlay) {
            auto* dialog = static_cast<AppDialog*>(overlay);
            auto* fields = dialog->findChild<PayrollLineEditor*>();
            EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Aplicar"));
            EXPECT_TRUE(visibleTexts(dialog).contains(
                QStringLiteral("Sueldo L 15,000.00  ·  IHSS L 291.89  ·  RAP L 49.87")));
            // The field opens with "500.0", so it has to be cleared before typing. The comma is
            // then dropped and 1000 replaces the old bonus.
            typeInto(fields->bonusField(), QStringLiteral("1,000"));
            typeInto(fields->overtimeField(), QStringLiteral("250.5"));
            typeInto(fields->advanceField(), QStringLiteral("100"));
            // Text that is no number does not block applying; it is read as 0.
            typeInto(fields->otherField(), QStringLiteral("x"));
            typeInto(fields->noteField(), QStringLiteral("  bono por metas "));
            press(dialog);
        });
        return PayrollLineEditor::ask(host, line);
    }();
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->bonus, 1000);
    EXPECT_EQ(edited->overtime, 250.5);
    EXPECT_EQ(edited->advance, 100);
    EXPECT_EQ(edited->other, 0);
    EXPECT_EQ(edited->note, QStringLiteral("bono por metas"));
    // The dialog shows salary and deductions as plain text, and they must come back exactly as
    // they went in.
    EXPECT_EQ(edited->salary, line.salary);
    EXPECT_EQ(edited->ihss, line.ihss);
    EXPECT_EQ(edited->rap, line.rap);
    EXPECT_EQ(edited->employeeId, line.employeeId);
    EXPECT_EQ(edited->name, line.name);
}

TEST_F(PayrollDialogsTest, CancellingTheEditorLeavesTheLine) {
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<AppDialog*>(overlay);
        // A real change is typed before closing, so the empty answer shows that the typed 900 is
        // thrown away and not applied.
        typeInto(dialog->findChild<PayrollLineEditor*>()->bonusField(), QStringLiteral("900"));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(PayrollLineEditor::ask(host, lineOf(500, 0, 0, 0)));
}
