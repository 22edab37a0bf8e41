#pragma once

#include "data/models/supplier.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class AppInput;
class QLineEdit;

// "Nuevo proveedor" / "Editar proveedor": the name, which is all a supplier
// needs, and the company, RTN, phone, address and a note.
class SupplierForm : public AppDialog {
    Q_OBJECT
public:
    // Without `existing` the form creates a supplier.
    SupplierForm(QWidget* context, const std::optional<Supplier>& existing);

    // The six texts trimmed, with the id of `existing`; none when the form
    // was closed without saving.
    static std::optional<Supplier> ask(QWidget* context, const std::optional<Supplier>& existing);

    // What "Guardar proveedor" hands back.
    Supplier result() const;

    QLineEdit* nameField() const { return name_; }
    AppInput* nameInput() const { return nameInput_; }
    QLineEdit* companyField() const { return company_; }
    QLineEdit* phoneField() const { return phone_; }
    QLineEdit* rtnField() const { return rtn_; }
    QLineEdit* addressField() const { return address_; }
    QLineEdit* noteField() const { return note_; }

private:
    std::optional<qint64> id_;
    QLineEdit* name_;
    AppInput* nameInput_;
    QLineEdit* company_;
    QLineEdit* phone_;
    QLineEdit* rtn_;
    QLineEdit* address_;
    QLineEdit* note_;
};
