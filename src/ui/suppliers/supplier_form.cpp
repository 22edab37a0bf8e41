#include "ui/suppliers/supplier_form.h"

#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_fields_row.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 580;
constexpr int kFieldGap = 12;

QLineEdit* field(const std::optional<Supplier>& existing, QString Supplier::*text) {
    return new QLineEdit(existing ? (*existing).*text : QString());
}

}  // namespace

SupplierForm::SupplierForm(QWidget* context, const std::optional<Supplier>& existing)
    : AppDialog(context, existing ? QStringLiteral("edit") : QStringLiteral("add_business"),
                existing ? QStringLiteral("Editar proveedor") : QStringLiteral("Nuevo proveedor"),
                QStringLiteral("Solo el nombre es obligatorio."), new QWidget, kWidth),
      id_(existing ? existing->id : std::nullopt),
      name_(field(existing, &Supplier::name)),
      nameInput_(appInput(name_, QStringLiteral("Nombre *"))),
      company_(field(existing, &Supplier::company)),
      phone_(field(existing, &Supplier::phone)),
      rtn_(field(existing, &Supplier::rtn)),
      address_(field(existing, &Supplier::address)),
      note_(field(existing, &Supplier::note)) {
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kFieldGap);
    nameInput_->watchName();
    layout->addWidget(nameInput_);
    layout->addWidget(new AppFieldsRow(
        {appInput(company_, QStringLiteral("Empresa")),
         appInput(rtn_, QStringLiteral("RTN"),
                  {.helper = QStringLiteral("Lo pide el contador para el libro de compras")})}));
    layout->addWidget(
        new AppFieldsRow({appInput(phone_, QStringLiteral("Teléfono / WhatsApp"),
                                   {.helper = QStringLiteral("Para mandarle los pedidos"),
                                    .hint = QStringLiteral("9999-9999")}),
                          appInput(address_, QStringLiteral("Dirección"))}));
    layout->addWidget(
        appInput(note_, QStringLiteral("Nota"),
                 {.hint = QStringLiteral("Ej. entrega los martes, pide 3 días de anticipación")}));
    // The wrapped helper lines make the body ask for more than the fields
    // use; what is left over goes below the last field, not between them.
    layout->addStretch();
    // An empty name is said under the field when saving, not by a button
    // that does nothing.
    setAction(QStringLiteral("Guardar proveedor"), QStringLiteral("save"), [this] {
        if (nameInput_->checkedName())
            closeWith(true);
    });
    QTimer::singleShot(0, name_, [this] { name_->setFocus(Qt::OtherFocusReason); });
}

Supplier SupplierForm::result() const {
    return {.id = id_,
            .name = name_->text().trimmed(),
            .company = company_->text().trimmed(),
            .phone = phone_->text().trimmed(),
            .rtn = rtn_->text().trimmed(),
            .address = address_->text().trimmed(),
            .note = note_->text().trimmed()};
}

std::optional<Supplier> SupplierForm::ask(QWidget* context,
                                          const std::optional<Supplier>& existing) {
    SupplierForm form(context, existing);
    if (!form.run())
        return std::nullopt;
    return form.result();
}
