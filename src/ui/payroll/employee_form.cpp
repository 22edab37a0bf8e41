/*
 * Edits an existing employee or a new one in a dialog and returns the result without storing it.
 * ask() places the form in the dialog and sets the action button again on validChanged, which the
 * form emits as the name is typed. Saving takes result() into a local and closes the dialog, so
 * closing it any other way gives the caller nothing. An employee passed in both fills the fields
 * and serves as the base of the result.
 */
#include "ui/payroll/employee_form.h"

#include "core/text_format.h"
#include "core/typed_number.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_check_card.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int kDialogWidth = 620;

// What the drop-down shows and the frequency stored for it.
const QList<std::pair<QString, QString>>& frequencies() {
    // Built on the first call, so it does not depend on Employee's constants being initialised
    // before this file's globals.
    static const QList<std::pair<QString, QString>> choices = {
        {QStringLiteral("Mensual"), Employee::kMonthly},
        {QStringLiteral("Quincenal"), Employee::kFortnightly},
        {QStringLiteral("Semanal"), Employee::kWeekly}};
    return choices;
}

QLineEdit* fieldWith(const QString& text) {
    return new QLineEdit(text);
}

// Without a name the button gets an empty callback, and its label says what to write.
void showAction(AppDialog& dialog, const EmployeeForm& form, const std::function<void()>& save) {
    if (form.valid())
        dialog.setAction(QStringLiteral("Guardar empleado"), QStringLiteral("save"), save);
    else
        dialog.setAction(QStringLiteral("Escribí el nombre"), QStringLiteral("save"), {});
}

}  // namespace

std::optional<Employee> EmployeeForm::ask(QWidget* context,
                                          const std::optional<Employee>& employee) {
    auto* body = new EmployeeForm(employee);
    AppDialog dialog(
        context, employee ? QStringLiteral("edit") : QStringLiteral("person_add"),
        employee ? QStringLiteral("Editar empleado") : QStringLiteral("Nuevo empleado"),
        QStringLiteral("El sueldo es el del período que elijas abajo."), body, kDialogWidth);
    dialog.setCloseLabel(QStringLiteral("Cancelar"));
    std::optional<Employee> saved;
    // The result is taken before the dialog closes, while the form can still be read. The locals
    // are captured by reference, which holds because run() returns before ask() does.
    const std::function<void()> save = [&] {
        if (!body->valid())
            return;
        saved = body->result();
        dialog.closeWith(true);
    };
    // validChanged fires only on later typing, so the first button has to be set here.
    showAction(dialog, *body, save);
    QObject::connect(body, &EmployeeForm::validChanged, &dialog,
                     [&] { showAction(dialog, *body, save); });
    body->nameField()->setFocus();
    if (!dialog.run())
        return std::nullopt;
    return saved;
}

// With no employee the fields start empty and the card switched on. A salary of 0 is shown as an
// empty field rather than as a number.
EmployeeForm::EmployeeForm(const std::optional<Employee>& employee, QWidget* parent)
    : QWidget(parent),
      employee_(employee),
      active_(employee ? employee->active : true),
      name_(fieldWith(employee ? employee->name : QString())),
      identity_(fieldWith(employee ? employee->identity : QString())),
      phone_(fieldWith(employee ? employee->phone : QString())),
      email_(fieldWith(employee ? employee->email : QString())),
      address_(fieldWith(employee ? employee->address : QString())),
      position_(fieldWith(employee ? employee->position : QString())),
      salary_(
          fieldWith(employee && employee->salary > 0 ? decimalText(employee->salary) : QString())) {
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    auto* layout = columnLayout(this, 12);
    layout->addWidget(appInput(name_, QStringLiteral("Nombre completo *")));
    layout->addWidget(
        new AppFieldsRow({appInput(identity_, QStringLiteral("N.º de identidad"),
                                   {.hint = QStringLiteral("0801-1990-12345")}),
                          appInput(position_, QStringLiteral("Puesto"),
                                   {.hint = QStringLiteral("Ej. Cajera, Bodeguero")})}));
    layout->addWidget(new AppFieldsRow({appInput(phone_, QStringLiteral("Teléfono")),
                                        appInput(email_, QStringLiteral("Correo"))}));
    layout->addWidget(appInput(address_, QStringLiteral("Dirección")));
    layout->addWidget(new AppDivider);
    layout->addWidget(payRow());
    activeCard_ = new AppCheckCard(
        QStringLiteral("Entra en la planilla"),
        QStringLiteral("Apagalo cuando alguien deja de trabajar: no se borra su historial."),
        active_, [this](bool on) { active_ = on; });
    layout->addWidget(activeCard_);
    // valid() depends on the name alone, so no other field needs to report. The signal goes out on
    // each edit, even when the answer stays the same.
    connect(name_, &QLineEdit::textChanged, this, [this] { Q_EMIT validChanged(valid()); });
}

QWidget* EmployeeForm::payRow() {
    frequency_ = new AppComboBox;
    for (const auto& [shown, stored] : frequencies())
        frequency_->addItem(shown, stored);
    const QString stored = employee_ ? employee_->frequency : Employee::kMonthly;
    // findData() gives -1 for a frequency that is not in the list; max() turns that into 0, so the
    // box shows "Mensual" instead of nothing.
    frequency_->setCurrentIndex(std::max(0, frequency_->findData(stored)));
    return new AppFieldsRow({appMoneyInput(salary_, QStringLiteral("Sueldo del período *"),
                                           {.prefix = QStringLiteral("L ")}),
                             appComboInput(frequency_, QStringLiteral("Cada cuánto se le paga"))});
}

bool EmployeeForm::valid() const {
    // A name made of spaces alone counts as empty, in line with the trimming in result().
    return !name_->text().trimmed().isEmpty();
}

// For a new employee the base is a default Employee, so the fields this form lacks keep their
// defaults.
Employee EmployeeForm::result() const {
    // What the form does not show stays as stored: the code, the hire date
    // and the note.
    Employee made = employee_.value_or(Employee{});
    made.name = name_->text().trimmed();
    made.identity = identity_->text().trimmed();
    made.phone = phone_->text().trimmed();
    made.email = email_->text().trimmed();
    made.address = address_->text().trimmed();
    made.position = position_->text().trimmed();
    made.salary = readTypedNumber(salary_->text());
    // The stored value paired in frequencies(), not the label on screen.
    made.frequency = frequency_->currentData().toString();
    made.active = active_;
    return made;
}
