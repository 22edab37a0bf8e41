/*
 * Edits the payroll deduction rules in a small form that runs inside an AppDialog. The three
 * numbers stay as text in their fields until result() reads them, while the check card writes each
 * change into rapOver_ at once. ask() hands back a whole new set of rules built from both.
 */
#include "ui/payroll/payroll_rules_dialog.h"

#include "core/text_format.h"
#include "core/typed_number.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/run_for_answer.h"
#include "ui/shared/inputs/app_check_card.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kDialogWidth = 520;

// The hint only tells an on-screen keyboard which keys to offer. It rejects nothing, so other text
// can still reach result().
QLineEdit* numberField(double value) {
    auto* field = new QLineEdit(decimalText(value));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

}  // namespace

std::optional<PayrollRules> PayrollRulesDialog::ask(QWidget* context, const PayrollRules& rules) {
    auto* body = new PayrollRulesDialog(rules);
    AppDialog dialog(
        context, QStringLiteral("rule"), QStringLiteral("Deducciones de la planilla"),
        QStringLiteral("Los porcentajes y el techo cambian por ley. Confirmalos con tu contador."),
        body, kDialogWidth);
    // The answer is read through the raw `body` pointer, so it has to be taken while the form
    // still exists.
    return runForAnswer(dialog, QStringLiteral("Guardar reglas"), QStringLiteral("save"),
                        body->ihssPercentField(), [body] { return body->result(); });
}

PayrollRulesDialog::PayrollRulesDialog(const PayrollRules& rules, QWidget* parent)
    : QWidget(parent),
      rapOver_(rules.rapOverCeiling),
      ihssPercent_(numberField(rules.ihssPercent)),
      ihssCeiling_(numberField(rules.ihssCeiling)),
      rapPercent_(numberField(rules.rapPercent)) {
    auto* layout = columnLayout(this, 12);
    layout->addWidget(new AppFieldsRow(
        {appInput(ihssPercent_, QStringLiteral("% IHSS del empleado")),
         appInput(ihssCeiling_, QStringLiteral("Techo del IHSS"),
                  {.helper = QStringLiteral("0 = sin techo"), .prefix = QStringLiteral("L ")})}));
    layout->addWidget(appInput(rapPercent_, QStringLiteral("% RAP del empleado")));
    // The card starts from rapOver_, which the initialiser list has already copied from the rules.
    rapOverCeiling_ =
        new AppCheckCard(QStringLiteral("El RAP aplica solo sobre el excedente del techo"),
                         QStringLiteral("Si lo apagás, el RAP se calcula sobre todo el sueldo."),
                         rapOver_, [this](bool on) { rapOver_ = on; });
    rapOverCeiling_->setInk(AppColorRole::teal);
    layout->addWidget(rapOverCeiling_);
}

// A ceiling typed as "0" comes back as 0, the value the field's helper text presents as no
// ceiling.
PayrollRules PayrollRulesDialog::result() const {
    return {.ihssPercent = readTypedNumber(ihssPercent_->text()),
            .ihssCeiling = readTypedNumber(ihssCeiling_->text()),
            .rapPercent = readTypedNumber(rapPercent_->text()),
            .rapOverCeiling = rapOver_};
}
