#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class QLineEdit;

// The one-field dialogs of a purchase line, "Cantidad" and "Costo de compra":
// a decimal field, focused and prefilled, under the line's name. It answers
// the text as typed; the line reads it.
class PurchaseLineNumberDialog : public AppDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString subtitle;
        QString label;
        QString prefix;  // "L " for money
        QString initial;
    };

    PurchaseLineNumberDialog(QWidget* context, const Texts& texts);

    // The text of the field when "Guardar" was pressed, or none.
    static std::optional<QString> ask(QWidget* context, const Texts& texts);

    QLineEdit* field() const { return field_; }

private:
    QLineEdit* field_;
};
