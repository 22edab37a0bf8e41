#pragma once

#include "data/models/supplier.h"
#include "ui/shared/dialogs/party_form.h"

#include <optional>

class QLineEdit;

// "Nuevo proveedor" / "Editar proveedor": the name, which is all a supplier
// needs, and the company, RTN, phone, address and a note.
class SupplierForm : public PartyForm {
    Q_OBJECT
public:
    // Without `existing` the form creates a supplier.
    SupplierForm(QWidget* context, const std::optional<Supplier>& existing);

    // The six texts trimmed, with the id of `existing`; none when the form
    // was closed without saving.
    static std::optional<Supplier> ask(QWidget* context, const std::optional<Supplier>& existing);

    // What "Guardar proveedor" hands back.
    Supplier result() const;

    QLineEdit* noteField() const { return note_; }

private:
    QLineEdit* note_;
};
