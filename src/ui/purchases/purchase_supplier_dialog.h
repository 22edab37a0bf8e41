#pragma once

#include "data/models/supplier.h"
#include "ui/shared/dialogs/fields_dialog.h"

#include <optional>

class QLineEdit;

// "Nuevo proveedor": the name, phone and RTN of a supplier made while a
// purchase is entered.
class PurchaseSupplierDialog : public FieldsDialog {
    Q_OBJECT
public:
    explicit PurchaseSupplierDialog(QWidget* context);

    // The supplier typed, trimmed, or none when the dialog was closed without
    // saving or saved with a blank name.
    static std::optional<Supplier> ask(QWidget* context);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* phoneField() const { return phone_; }
    QLineEdit* rtnField() const { return rtn_; }
    // The supplier typed, trimmed.
    Supplier answer() const;

private:
    QLineEdit* name_;
    QLineEdit* phone_;
    QLineEdit* rtn_;
};
