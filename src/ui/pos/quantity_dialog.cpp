/*
 * Asks for a cart line's quantity, starting from the one it has. The field is either typed into or
 * filled by a number pad, and both the action button and the pad's apply key end in the same
 * answer(). ask() returns the text applied, so turning it into a number is left to the caller.
 */
#include "ui/pos/quantity_dialog.h"

#include "core/text_format.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/num_pad.h"

#include <QLineEdit>
#include <QVBoxLayout>

QuantityDialog::QuantityDialog(QWidget* context, const CartLine& line, bool onScreenKeyboard)
    : FigureDialog(context, QStringLiteral("tag"), QStringLiteral("Cantidad"),
                   line.product.name + QStringLiteral(" · ") + line.product.unit,
                   onScreenKeyboard ? 360 : 420, exactQuantity(line.qty), 12) {
    // What the line cannot carry stays in the field with the reason under it.
    setAction(QStringLiteral("Aplicar"), QStringLiteral("check"), [this] { answer(); });
    field()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    placeInput(appInput(field(), QStringLiteral("Cantidad (") + line.product.unit + u')'),
               CartLine::typedQuantity());
    if (onScreenKeyboard) {
        // Read-only stops typing but not changes made by code, so the pad can still write to the
        // field. Without focus, a tap on it does not call up the system keyboard over the pad.
        field()->setReadOnly(true);
        field()->setFocusPolicy(Qt::NoFocus);
        pad_ = new NumPad(field(),
                          {.decimals = line.product.fraction,
                           .applyLabel = QStringLiteral("Aplicar"),
                           .onApply = [this] { answer(); }},
                          body());
        column()->addWidget(pad_);
    } else {
        focusFieldOnShow(Qt::PopupFocusReason);
    }
}

std::optional<QString> QuantityDialog::ask(QWidget* context, const CartLine& line,
                                           bool onScreenKeyboard) {
    QuantityDialog dialog(context, line, onScreenKeyboard);
    return dialog.askText();
}
