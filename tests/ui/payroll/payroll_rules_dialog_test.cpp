/*
 * Checks how the deduction rules travel through their dialog: from the rules to the field texts,
 * from typed text back to numbers, and out to the caller on saving. The first two tests build the
 * fields directly and read `result()`. The last one runs the whole dialog through withRulesDialog,
 * which answers the rules when they are saved and an empty optional when the dialog is closed.
 */
#include "payroll_dialogs_fixture.h"

#include "support/ui_helpers.h"
#include "ui/payroll/payroll_rules_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_check_card.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A text as typed, and the number the dialog must read from it.
struct TypedCase {
    QString typed;
    double read;
};

}  // namespace

TEST_F(PayrollDialogsTest, TheRulesShowAsTheyReadBack) {
    PayrollRulesDialog defaults{PayrollRules{}};
    EXPECT_EQ(defaults.ihssPercentField()->text(), QStringLiteral("2.5"));
    EXPECT_EQ(defaults.ihssCeilingField()->text(), QStringLiteral("11675.46"));
    EXPECT_EQ(defaults.rapPercentField()->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(defaults.rapOverCeilingCard()->isChecked());

    // Whole numbers keep one decimal, so 3 shows as "3.0" and a ceiling of 0 as "0.0" instead of
    // an empty field.
    PayrollRulesDialog whole{PayrollRules{
        .ihssPercent = 3, .ihssCeiling = 0, .rapPercent = 1.5, .rapOverCeiling = false}};
    EXPECT_EQ(whole.ihssPercentField()->text(), QStringLiteral("3.0"));
    EXPECT_EQ(whole.ihssCeilingField()->text(), QStringLiteral("0.0"));
    EXPECT_FALSE(whole.rapOverCeilingCard()->isChecked());
}

TEST_F(PayrollDialogsTest, TypedRulesDropEveryComma) {
    // A comma is dropped and not read as a decimal sign, so "2,5" becomes 25. Text that is no
    // number reads as 0, blanks around a number are ignored, and a negative value comes through
    // unchanged.
    const QList<TypedCase> cases = {{QStringLiteral("11,675.46"), 11675.46},
                                    {QStringLiteral("2,5"), 25},
                                    {QStringLiteral("letras"), 0},
                                    {QStringLiteral(" 4 "), 4},
                                    {QStringLiteral("-1"), -1}};
    for (const TypedCase& c : cases) {
        PayrollRulesDialog dialog{PayrollRules{}};
        typeInto(dialog.ihssCeilingField(), c.typed);
        typeInto(dialog.rapPercentField(), c.typed);
        EXPECT_EQ(dialog.result().ihssCeiling, c.read) << c.typed.toStdString();
        EXPECT_EQ(dialog.result().rapPercent, c.read) << c.typed.toStdString();
    }
}

TEST_F(PayrollDialogsTest, SavingTheRulesAnswersThemAndCancellingAnswersNothing) {
    const std::optional<PayrollRules> saved =
        withRulesDialog(PayrollRules{}, [](AppDialog* dialog, PayrollRulesDialog* fields) {
            EXPECT_TRUE(
                visibleTexts(dialog).contains(QStringLiteral("Deducciones de la planilla")));
            EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Guardar reglas"));
            typeInto(fields->ihssPercentField(), QStringLiteral("2,5"));
            typeInto(fields->ihssCeilingField(), QStringLiteral("12,000"));
            // The card starts checked under the default rules, so a single click switches it off.
            QTest::mouseClick(fields->rapOverCeilingCard(), Qt::LeftButton);
            press(dialog);
        });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ihssPercent, 25);
    EXPECT_EQ(saved->ihssCeiling, 12000);
    // This field was not touched, so it has to come back with its default.
    EXPECT_EQ(saved->rapPercent, 1.5);
    EXPECT_FALSE(saved->rapOverCeiling);

    // A value is typed before closing, to show that an edit is discarded and not answered.
    EXPECT_FALSE(withRulesDialog(PayrollRules{}, [](AppDialog* dialog, PayrollRulesDialog* fields) {
        typeInto(fields->ihssPercentField(), QStringLiteral("9"));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    }));
}
