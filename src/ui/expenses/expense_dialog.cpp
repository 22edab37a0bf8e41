/*
 * Asks for the data of a new or edited expense and returns them without saving anything. ask()
 * wraps the form in a dialog, and its save action first checks the amount, then gathers the fields
 * through result(), then closes. Category, method, date and the register tick live in members
 * updated by their controls, while the texts are read from their fields only when the result is
 * made. The payment method also decides whether the register option is shown and whether it
 * counts.
 */
#include "ui/expenses/expense_dialog.h"

#include "core/clock.h"
#include "core/typed_value.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/inputs/app_check_card.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Width in pixels of the dialog around the form.
constexpr int kDialogWidth = 560;
// The picker offers days from kFirstDay to this many days after today. The limits apply only to
// picking: an expense opened for editing keeps its own date until another is chosen.
constexpr int kDaysAhead = 365;
const QDate kFirstDay(2020, 1, 1);

// An expense takes money out: above 0 and at most what the books take.
TypedRule expenseAmount() {
    // Shared by the field's live check and by value(), so both accept the same amounts.
    return TypedRule::amount().aboveZero();
}

QLineEdit* lineWith(const QString& text) {
    return new QLineEdit(text);
}

// The field with its button at its right, level with the field under its
// label, on a phone too.
QWidget* besideItsButton(QWidget* field, QPushButton* button) {
    auto* both = new QWidget;
    auto* row = rowLayout(both, 10);
    row->addWidget(field, 1);
    row->addWidget(button, 0, Qt::AlignBottom);
    return both;
}

// A drop-down of `names` showing `shown`, or the first name when `shown` is
// not among them: what it holds changes only when the user picks.
QComboBox* choiceBox(const QStringList& names, const QString& shown) {
    auto* box = new AppComboBox;
    box->addItems(names);
    // indexOf() gives -1 for a name that is not in the list, and max() turns that into 0, the
    // first entry. Among three names the last gives 2 and an unknown one gives 0; an empty list
    // keeps -1, no selection.
    box->setCurrentIndex(names.isEmpty() ? -1
                                         : std::max(0, static_cast<int>(names.indexOf(shown))));
    return box;
}

}  // namespace

// Returns the expense as entered, or nothing when the dialog is cancelled. The action captures
// `body`, `dialog` and `saved` by reference, which holds because all three stay in scope until
// run() has returned.
std::optional<ExpenseDialog::Result> ExpenseDialog::ask(QWidget* context,
                                                        const std::optional<Expense>& expense,
                                                        const QStringList& categories,
                                                        bool registerOpen) {
    auto* body = new ExpenseDialog(expense, categories, registerOpen);
    AppDialog dialog(context, QStringLiteral("account_balance_wallet"),
                     expense ? QStringLiteral("Editar gasto") : QStringLiteral("Nuevo gasto"),
                     QStringLiteral("Planilla, renta, servicios básicos, impuestos…"), body,
                     kDialogWidth);
    dialog.setCloseLabel(QStringLiteral("Cancelar"));
    std::optional<Result> saved;
    dialog.setAction(QStringLiteral("Guardar"), QStringLiteral("save"), [&] {
        // An amount that cannot be saved stays in the field with the reason under it.
        if (!body->checkedAmount())
            return;
        // Taken while the form is still open, and only after the amount passed its check, so
        // value() does not fall back to 0 here.
        saved = body->result();
        dialog.closeWith(true);
    });
    body->amountField()->setFocus();
    if (!dialog.run())
        return std::nullopt;
    return saved;
}

// A new expense starts with the first category, or the default one when the list is empty, paid in
// cash and dated now. An edited one starts from its own data, its amount written with two
// decimals: 1250.5 appears as "1250.50". The register tick starts on only for a new expense with a
// register open.
ExpenseDialog::ExpenseDialog(const std::optional<Expense>& expense, const QStringList& categories,
                             bool registerOpen, QWidget* parent)
    : QWidget(parent),
      expense_(expense),
      category_(expense ? expense->category : categories.value(0, Expense::kDefaultCategory)),
      method_(expense ? expense->method : Expense::kCash),
      date_(expense ? expense->date : Clock::now()),
      fromRegister_(!expense && registerOpen),
      amount_(lineWith(expense ? QString::number(expense->amount, 'f', 2) : QString())),
      description_(lineWith(expense ? expense->description : QString())),
      supplier_(lineWith(expense ? expense->supplierName : QString())),
      reference_(lineWith(expense ? expense->reference : QString())),
      newCategory_(lineWith(QString())) {
    auto* layout = columnLayout(this, 12);
    layout->addWidget(amountAndDate());
    layout->addWidget(categoryRow(categories));
    layout->addWidget(
        appInput(description_, QStringLiteral("Descripción"),
                 {.hint = QStringLiteral("Ej. Planilla quincena 1, Recibo de energía")}));
    layout->addWidget(methodAndReference());
    layout->addWidget(appInput(supplier_, QStringLiteral("Proveedor / beneficiario"),
                               {.hint = QStringLiteral("A quién se le pagó (opcional)")}));
    auto* note = new AppTextArea(QStringLiteral("Nota"), 2, 2);
    note_ = note->field();
    note_->setPlaceholderText(QStringLiteral("Observaciones (opcional)"));
    note_->setPlainText(expense ? expense->note : QString());
    layout->addWidget(note);
    // An edited expense gets no such card, so editing cannot ask for a second cash withdrawal.
    if (!expense && registerOpen) {
        fromRegisterCard_ = new AppCheckCard(
            QStringLiteral("Descontar de la caja abierta"),
            QStringLiteral(
                "Se registra también como salida de efectivo para que el arqueo cuadre."),
            fromRegister_, [this](bool on) { fromRegister_ = on; });
        fromRegisterCard_->setInk(AppColorRole::warning);
        layout->addWidget(fromRegisterCard_);
        // Sets the first visibility from the method; later changes come through the method box.
        showRegisterCard();
    }
}

QWidget* ExpenseDialog::amountAndDate() {
    dateButton_ = appOutlinedButton(
        {}, [this] { pickDate(); }, QStringLiteral("calendar_today"));
    // Must follow the creation of the button, whose text it sets.
    showDate();
    auto* dateField = new QWidget;
    auto* dateColumn = columnLayout(dateField, 5);
    dateColumn->addWidget(new AppLabel(QStringLiteral("Fecha"), {13, 600}));
    dateColumn->addWidget(dateButton_);
    amountInput_ =
        appMoneyInput(amount_, QStringLiteral("Monto *"), {.prefix = QStringLiteral("L ")});
    amountInput_->watch(expenseAmount());
    auto* row = new AppFieldsRow({amountInput_, dateField});
    return row;
}

// Builds both ways of giving a category, the list and a free text, and keeps one of them hidden.
// Switching only changes which is visible, so nothing is rebuilt and what was typed or picked on
// either side remains.
QWidget* ExpenseDialog::categoryRow(const QStringList& categories) {
    categoryBox_ = choiceBox(categories, category_);
    // activated() fires only on a pick by the user, so an expense whose category is no longer in
    // the list keeps it when saved, unless another is picked.
    connect(categoryBox_, &QComboBox::activated, this,
            [this](int index) { category_ = categoryBox_->itemText(index); });
    newCategoryButton_ = appOutlinedButton(
        {}, [this] { setNewCategoryMode(true); }, QStringLiteral("add"));
    newCategoryButton_->setToolTip(QStringLiteral("Nueva categoría"));
    listMode_ = besideItsButton(appComboInput(categoryBox_, QStringLiteral("Categoría *")),
                                newCategoryButton_);

    listModeButton_ = appOutlinedButton(
        {}, [this] { setNewCategoryMode(false); }, QStringLiteral("close"));
    listModeButton_->setToolTip(QStringLiteral("Volver a la lista"));
    newCategoryRow_ =
        besideItsButton(appInput(newCategory_, QStringLiteral("Nueva categoría"),
                                 {.hint = QStringLiteral("Ej. Seguridad, Capacitación")}),
                        listModeButton_);
    newCategoryRow_->hide();

    auto* both = new QWidget;
    auto* layout = new QVBoxLayout(both);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(listMode_);
    layout->addWidget(newCategoryRow_);
    return both;
}

QWidget* ExpenseDialog::methodAndReference() {
    methodBox_ = choiceBox(kMethods, method_);
    connect(methodBox_, &QComboBox::activated, this, [this](int index) {
        method_ = methodBox_->itemText(index);
        // The register card depends on the method, so it is shown or hidden at each pick.
        showRegisterCard();
    });
    return new AppFieldsRow({appComboInput(methodBox_, QStringLiteral("Forma de pago")),
                             appInput(reference_, QStringLiteral("Referencia"),
                                      {.hint = QStringLiteral("Nº de cheque, recibo…")})});
}

// Reads the amount without touching the field's error message. The reading holds either the number
// or the reason for refusing it, and a refusal gives 0, which the rule itself never accepts as an
// amount.
double ExpenseDialog::value() const {
    const std::variant<double, QString> reading =
        TypedValue::read(amount_->text(), expenseAmount());
    const double* amount = std::get_if<double>(&reading);
    return amount ? *amount : 0;
}

// Unlike value(), goes through the input widget, which shows the reason when the amount is
// refused; an empty result means it cannot be saved.
std::optional<double> ExpenseDialog::checkedAmount() {
    return amountInput_->checkedNumber();
}

// Builds a fresh Expense from the form. What the form does not show, such as the id, the linked
// cash movement and the user name, is carried over from the edited expense so that saving does not
// lose it; for a new one these stay empty.
ExpenseDialog::Result ExpenseDialog::result() const {
    const QString typedCategory = newCategory_->text().trimmed();
    Expense made;
    made.id = expense_ ? expense_->id : std::nullopt;
    made.date = date_;
    // A typed category counts only while its field is in use and not blank. Typing "Seguridad" and
    // going back to the list saves the listed category, and so does leaving only spaces in the
    // field.
    made.category = newCategoryMode_ && !typedCategory.isEmpty() ? typedCategory : category_;
    made.description = description_->text().trimmed();
    made.amount = value();
    made.method = method_;
    made.supplierName = supplier_->text().trimmed();
    made.reference = reference_->text().trimmed();
    made.note = note_->toPlainText().trimmed();
    made.cashMovementId = expense_ ? expense_->cashMovementId : std::nullopt;
    made.userName = expense_ ? expense_->userName : QString();
    // The tick alone is not enough: it survives a change of method while its card is hidden, so
    // the method is tested again here. Ticked and then switched away from cash gives false;
    // switched back to cash, it gives true again.
    return {made, fromRegister_ && method_ == Expense::kCash && !expense_};
}

void ExpenseDialog::pickDate() {
    // The leading :: is needed because this method has the same name and would hide the free
    // function.
    const std::optional<QDate> picked =
        ::pickDate(this, date_.date(), kFirstDay, Clock::now().addDays(kDaysAhead).date());
    if (!picked)
        return;
    // A picked day is stored at midnight, while a new expense whose date is left alone keeps the
    // time at which the form was opened.
    date_ = QDateTime(*picked, QTime(0, 0));
    showDate();
}

void ExpenseDialog::showDate() {
    dateButton_->setText(date_.toString(QStringLiteral("dd/MM/yyyy")));
}

// Swaps the list and the free text and moves the focus to the one now visible, so the user can go
// on typing or choosing. category_ is left as it was, which is what lets result() fall back on it.
void ExpenseDialog::setNewCategoryMode(bool on) {
    newCategoryMode_ = on;
    listMode_->setVisible(!on);
    newCategoryRow_->setVisible(on);
    (on ? static_cast<QWidget*>(newCategory_) : categoryBox_)->setFocus();
}

// Changes only the visibility and leaves the tick alone. The test is there because the card is
// made only for a new expense with an open register, while the method box calls this in every
// case.
void ExpenseDialog::showRegisterCard() {
    if (fromRegisterCard_)
        fromRegisterCard_->setVisible(method_ == Expense::kCash);
}
