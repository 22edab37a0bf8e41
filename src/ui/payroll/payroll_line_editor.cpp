/*
 * Edits one line of a payroll run in a dialog and hands back a changed copy. ask() builds the form
 * as the body of the dialog, and when the answer is accepted, edited() turns the fields into a
 * PayrollItem. The form keeps the line it was given in line_, so whatever has no field here passes
 * through unchanged.
 */
#include "ui/payroll/payroll_line_editor.h"

#include "core/money.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/run_for_answer.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kDialogWidth = 520;

// The amount as it is edited: empty for nothing, else the shortest text
// that reads back as it ("500.0").
QLineEdit* amountField(double amount) {
    // A blank field reads back as 0 in edited(), so a zero amount survives being shown as nothing.
    return new QLineEdit(amount == 0 ? QString() : decimalText(amount));
}

AppInput* amountInput(QLineEdit* field, const QString& label, const QString& helper = {}) {
    return appMoneyInput(field, label, {.helper = helper, .prefix = QStringLiteral("L ")});
}

// Shows the three figures that cannot be changed here, so the user sees them while typing the
// rest.
QString subtitleOf(const PayrollItem& line) {
    return QStringLiteral("Sueldo %1  ·  IHSS %2  ·  RAP %3")
        .arg(Money::format(line.salary), Money::format(line.ihss), Money::format(line.rap));
}

}  // namespace

std::optional<PayrollItem> PayrollLineEditor::ask(QWidget* context, const PayrollItem& line) {
    auto* body = new PayrollLineEditor(line);
    AppDialog dialog(context, QStringLiteral("edit"), line.name, subtitleOf(line), body,
                     kDialogWidth);
    // The lambda reads the fields through body, so it has to be called while dialog, a local of
    // this function, is still alive.
    return runForAnswer(dialog, QStringLiteral("Aplicar"), QStringLiteral("save"),
                        body->bonusField(), [body] { return body->edited(); });
}

PayrollLineEditor::PayrollLineEditor(const PayrollItem& line, QWidget* parent)
    : QWidget(parent),
      line_(line),
      bonus_(amountField(line.bonus)),
      overtime_(amountField(line.overtime)),
      advance_(amountField(line.advance)),
      other_(amountField(line.other)),
      note_(new QLineEdit(line.note)) {
    auto* layout = columnLayout(this, 12);
    layout->addWidget(new AppFieldsRow({amountInput(bonus_, QStringLiteral("Bono")),
                                        amountInput(overtime_, QStringLiteral("Horas extra"))}));
    auto* deductions = new AppFieldsRow(
        {amountInput(advance_, QStringLiteral("Adelanto"), QStringLiteral("Lo que ya se le dio")),
         amountInput(other_, QStringLiteral("Otras deducciones"))});
    layout->addWidget(deductions);
    layout->addWidget(appInput(note_, QStringLiteral("Nota"),
                               {.hint = QStringLiteral("Ej. bono por metas, préstamo")}));
}

PayrollItem PayrollLineEditor::edited() const {
    // Starting from the stored copy keeps salary, IHSS, RAP and the other untouched members as
    // they came in.
    PayrollItem line = line_;
    line.bonus = readTypedNumber(bonus_->text());
    line.overtime = readTypedNumber(overtime_->text());
    line.advance = readTypedNumber(advance_->text());
    line.other = readTypedNumber(other_->text());
    line.note = note_->text().trimmed();
    return line;
}
