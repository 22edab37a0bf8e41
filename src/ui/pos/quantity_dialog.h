#pragma once

#include "selling/cart_line.h"
#include "ui/shared/dialogs/figure_dialog.h"

#include <optional>

class NumPad;

// "Cantidad": the quantity of a line sold by fraction, typed or, on a touch
// screen, entered with the number pad under the field. Applies only what the
// line can carry (0 removes it); anything else is refused under the field.
class QuantityDialog : public FigureDialog {
    Q_OBJECT
public:
    QuantityDialog(QWidget* context, const CartLine& line, bool onScreenKeyboard);

    // The text applied, or none when closed.
    static std::optional<QString> ask(QWidget* context, const CartLine& line,
                                      bool onScreenKeyboard);

    NumPad* pad() const { return pad_; }

private:
    NumPad* pad_ = nullptr;
};
