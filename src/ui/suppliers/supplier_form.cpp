#include "ui/suppliers/supplier_form.h"

#include "ui/shared/inputs/app_input.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const PartyForm::Texts kTexts{
    .newIcon = QStringLiteral("add_business"),
    .newTitle = QStringLiteral("Nuevo proveedor"),
    .editTitle = QStringLiteral("Editar proveedor"),
    .saveLabel = QStringLiteral("Guardar proveedor"),
    .rtnHelper = QStringLiteral("Lo pide el contador para el libro de compras"),
    .phoneHelper = QStringLiteral("Para mandarle los pedidos")};

}  // namespace

SupplierForm::SupplierForm(QWidget* context, const std::optional<Supplier>& existing)
    : PartyForm(context, existing.has_value(), kTexts, contactOf(existing)),
      note_(new QLineEdit(existing ? existing->note : QString())) {
    fields()->addWidget(
        appInput(note_, QStringLiteral("Nota"),
                 {.hint = QStringLiteral("Ej. entrega los martes, pide 3 días de anticipación")}));
    // The wrapped helper lines make the body ask for more than the fields
    // use; what is left over goes below the last field, not between them.
    fields()->addStretch();
}

Supplier SupplierForm::result() const {
    Supplier supplier{.note = note_->text().trimmed()};
    writeContact(supplier);
    return supplier;
}

std::optional<Supplier> SupplierForm::ask(QWidget* context,
                                          const std::optional<Supplier>& existing) {
    SupplierForm form(context, existing);
    if (!form.run())
        return std::nullopt;
    return form.result();
}
