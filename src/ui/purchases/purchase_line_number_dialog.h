#pragma once

#include "core/typed_value.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class QLineEdit;

// The one-field dialogs of a purchase line, "Cantidad" and "Costo de compra":
// a decimal field, focused and prefilled, under the line's name. What its
// rule refuses is said under the field and the dialog stays; otherwise it
// answers the text as typed, and the line reads it.
class PurchaseLineNumberDialog : public AppDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString subtitle;
        QString label;
        QString prefix;  // "L " for money
        QString initial;
        TypedRule rule = TypedRule::amount();
    };

    PurchaseLineNumberDialog(QWidget* context, const Texts& texts);

    // The text of the field when "Guardar" was pressed, or none.
    static std::optional<QString> ask(QWidget* context, const Texts& texts);

    QLineEdit* field() const { return field_; }

private:
    QLineEdit* field_;
};
