#pragma once

#include "data/models/unit.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class AppInput;
class QLineEdit;

// "Nueva unidad" / "Editar unidad": the name and the ticket abbreviation of a
// unit of measure. Enter saves nothing; only "Guardar" does, once the name is
// one the catalogue takes (else the sentence shows under it).
class UnitEditDialog : public AppDialog {
    Q_OBJECT
public:
    // Without `existing` the dialog creates a unit.
    UnitEditDialog(QWidget* context, const std::optional<Unit>& existing);

    // The name and abbreviation as typed (untrimmed), with the id of
    // `existing`; none when the dialog was closed without saving.
    static std::optional<Unit> ask(QWidget* context, const std::optional<Unit>& existing);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* abbrField() const { return abbr_; }

private:
    QLineEdit* name_;
    QLineEdit* abbr_;
    AppInput* nameInput_ = nullptr;
};
