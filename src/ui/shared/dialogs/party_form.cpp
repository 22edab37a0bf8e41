/*
 * Lays out the shared contact fields and wires the main button. Every line edit starts with the
 * contact's text, and the column stays open at its end, so a derived form can append its own
 * fields through `fields()`. The button only closes the dialog; the texts stay in the line edits
 * for `writeContact` to read.
 */
#include "ui/shared/dialogs/party_form.h"

#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_fields_row.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 580;
constexpr int kFieldGap = 12;

}  // namespace

// Members initialise in the header's order, so `name_` must stay declared before `nameInput_`,
// which wraps it.
PartyForm::PartyForm(QWidget* context, bool editing, const Texts& texts, const Contact& contact)
    : AppDialog(context, editing ? QStringLiteral("edit") : texts.newIcon,
                editing ? texts.editTitle : texts.newTitle,
                QStringLiteral("Solo el nombre es obligatorio."), new QWidget, kWidth),
      id_(contact.id),
      name_(new QLineEdit(contact.name)),
      nameInput_(appInput(name_, QStringLiteral("Nombre *"))),
      company_(new QLineEdit(contact.company)),
      phone_(new QLineEdit(contact.phone)),
      rtn_(new QLineEdit(contact.rtn)),
      address_(new QLineEdit(contact.address)),
      fields_(new QVBoxLayout(body())) {
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    fields_->setContentsMargins(0, 0, 0, 0);
    fields_->setSpacing(kFieldGap);
    nameInput_->watchName();
    fields_->addWidget(nameInput_);
    fields_->addWidget(
        new AppFieldsRow({appInput(company_, QStringLiteral("Empresa")),
                          appInput(rtn_, QStringLiteral("RTN"), {.helper = texts.rtnHelper})}));
    fields_->addWidget(new AppFieldsRow(
        {appInput(phone_, QStringLiteral("Teléfono / WhatsApp"),
                  {.helper = texts.phoneHelper, .hint = QStringLiteral("9999-9999")}),
         appInput(address_, QStringLiteral("Dirección"))}));
    // An empty name is said under the field when saving, not by a button
    // that does nothing.
    setAction(texts.saveLabel, QStringLiteral("save"), [this] {
        if (nameInput_->checkedName())
            closeWith(true);
    });
    // Runs once control is back in the event loop; with `name_` as context, the call is dropped if
    // the field is destroyed first.
    QTimer::singleShot(0, name_, [this] { name_->setFocus(Qt::OtherFocusReason); });
}
