#include "ui/pos/quantity_dialog.h"

#include "core/text_format.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/num_pad.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

QuantityDialog::QuantityDialog(QWidget* context, const CartLine& line, bool onScreenKeyboard)
    : AppDialog(context, QStringLiteral("tag"), QStringLiteral("Cantidad"),
                line.product.name + QStringLiteral(" · ") + line.product.unit, new QWidget,
                onScreenKeyboard ? 360 : 420) {
    setAction(QStringLiteral("Aplicar"), QStringLiteral("check"), [this] { apply(); });
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    field_ = new QLineEdit(exactQuantity(line.qty));
    field_->setAlignment(Qt::AlignCenter);
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QFont big = field_->font();
    big.setPixelSize(26);
    big.setWeight(QFont::Bold);
    field_->setFont(big);
    connect(field_, &QLineEdit::returnPressed, this, [this] { apply(); });
    input_ = appInput(field_, QStringLiteral("Cantidad (") + line.product.unit + u')');
    input_->watch(CartLine::typedQuantity());
    column->addWidget(input_);
    if (onScreenKeyboard) {
        field_->setReadOnly(true);
        field_->setFocusPolicy(Qt::NoFocus);
        pad_ = new NumPad(field_,
                          {.decimals = line.product.fraction,
                           .applyLabel = QStringLiteral("Aplicar"),
                           .onApply = [this] { apply(); }},
                          body());
        column->addWidget(pad_);
    } else {
        QTimer::singleShot(0, field_, [field = field_] {
            field->setFocus(Qt::PopupFocusReason);
            field->selectAll();
        });
    }
}

void QuantityDialog::apply() {
    // What the line cannot carry stays in the field with the reason under it.
    if (input_->checkedNumber())
        closeWith(field_->text());
}

std::optional<QString> QuantityDialog::ask(QWidget* context, const CartLine& line,
                                           bool onScreenKeyboard) {
    QuantityDialog dialog(context, line, onScreenKeyboard);
    if (const std::optional<QVariant> typed = dialog.run())
        return typed->toString();
    return std::nullopt;
}
