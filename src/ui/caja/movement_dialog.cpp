/*
 * Asks for one manual cash movement, an expense or an income, and hands the typed values back to
 * the caller. `ask` builds the dialog for a type, runs it and returns the input, or nothing when
 * it is not confirmed. While it is open, `refresh` follows the amount and the payment method and
 * decides whether the main button confirms or only says what is missing. Confirming fills
 * `result_` before closing, since `ask` reads it after `run` returns.
 */
#include "ui/caja/movement_dialog.h"

#include "core/money.h"
#include "core/typed_number.h"
#include "data/models/cash_movement.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/figure_font.h"
#include "ui/shared/inputs/focus_on_show.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_label.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 480;

QString iconOf(bool expense) {
    return expense ? QStringLiteral("south_west") : QStringLiteral("north_east");
}

}  // namespace

// Any type other than the expense one gets the income list, the same split the constructor uses
// for its texts.
QStringList MovementDialog::categories(const QString& type) {
    if (type == CashMovement::kExpense)
        return {QStringLiteral("Servicios (luz/agua)"),
                QStringLiteral("Alquiler"),
                QStringLiteral("Salarios"),
                QStringLiteral("Transporte"),
                QStringLiteral("Compras menores"),
                QStringLiteral("Papelería"),
                QStringLiteral("Mantenimiento"),
                QStringLiteral("Otros")};
    return {QStringLiteral("Aporte del dueño"), QStringLiteral("Préstamo"),
            QStringLiteral("Devolución de proveedor"), QStringLiteral("Otros")};
}

// The arguments of the base class are evaluated before `expense_` is initialised, so each of them
// compares the type itself.
MovementDialog::MovementDialog(QWidget* context, const QString& type)
    : AppDialog(context, iconOf(type == CashMovement::kExpense),
                type == CashMovement::kExpense ? QStringLiteral("Sacar dinero de la caja")
                                               : QStringLiteral("Meter dinero a la caja"),
                type == CashMovement::kExpense
                    ? QStringLiteral("Un gasto pagado con el efectivo de la gaveta.")
                    : QStringLiteral("Dinero que entra y no viene de una venta."),
                new QWidget, kWidth),
      expense_(type == CashMovement::kExpense) {
    setAccent(expense_ ? AppInk(AppColorRole::danger) : AppInk(AppColorRole::teal));
    auto* layout = columnLayout(body(), 14);

    amount_ = new QLineEdit;
    amount_->setObjectName(QStringLiteral("movementAmount"));
    amount_->setAlignment(Qt::AlignCenter);
    setFigureFont(amount_, 24);
    AppInput* amount =
        appMoneyInput(amount_, QStringLiteral("Monto"), {.prefix = QStringLiteral("L ")});
    // The button cannot confirm what the field says it refuses.
    amount->watch(TypedRule::amount().aboveZero());
    layout->addWidget(amount);

    // On a phone the two lists stand one under the other, each as wide as the dialog.
    const bool phone = ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(context));
    auto* pickers = new QBoxLayout(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    pickers->setSpacing(12);
    category_ = new QComboBox;
    category_->addItems(categories(type));
    method_ = new QComboBox;
    method_->addItems(kMethods);
    pickers->addWidget(appComboInput(category_, QStringLiteral("Categoría")), 1);
    pickers->addWidget(appComboInput(method_, QStringLiteral("Forma de pago")), 1);
    layout->addLayout(pickers);

    cashOnly_ = wrappedLabel(
        QStringLiteral("Solo lo que se paga en efectivo cambia el arqueo de la gaveta. Esto queda "
                       "registrado, pero no afecta el conteo."),
        {12.5, 400, AppColorRole::muted});
    layout->addWidget(cashOnly_);

    note_ = new QLineEdit;
    layout->addWidget(
        appInput(note_, QStringLiteral("Nota"),
                 {.hint = expense_ ? QStringLiteral("Ej. taxi para ir al banco, bolsas")
                                   : QStringLiteral("Ej. préstamo del dueño, caja chica")}));

    // Only amount and method affect what `refresh` shows; category and note need no connection
    // because they are read on confirming.
    connect(amount_, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(method_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    // No signal has fired for the starting values, so this call sets the first button text and the
    // cash note. It must follow the creation of every field, as `input` reads them all.
    refresh();
    focusOnShow(amount_);
}

MovementInput MovementDialog::input() const {
    return {readTypedNumber(amount_->text()), category_->currentText(), method_->currentText(),
            note_->text().trimmed()};
}

void MovementDialog::refresh() {
    // The first entry of `kMethods` is the one treated as cash, so reordering that list changes
    // when the note appears.
    cashOnly_->setVisible(method_->currentText() != kMethods.first());
    const MovementInput typed = input();
    // Written as a negation so that a NaN, which compares false with everything, stops here along
    // with zero and negative amounts.
    if (!(typed.amount > 0)) {
        setAction(QStringLiteral("Escribí el monto"), iconOf(expense_), {});
        return;
    }
    // An amount above zero can still be refused; the button then gets an empty action in place of
    // the confirming one.
    if (amountRefusal(typed.amount)) {
        setAction(QStringLiteral("Revisá el monto"), iconOf(expense_), {});
        return;
    }
    setAction(
        (expense_ ? QStringLiteral("Registrar gasto · ") : QStringLiteral("Registrar ingreso · ")) +
            Money::format(typed.amount),
        iconOf(expense_), [this] {
            // Reads the fields again at the click, so a category or note changed since the last
            // `refresh` is included.
            result_ = input();
            closeWith(true);
        });
}

std::optional<MovementInput> MovementDialog::ask(QWidget* context, const QString& type) {
    MovementDialog dialog(context, type);
    if (!dialog.run())
        return std::nullopt;
    return dialog.result_;
}
