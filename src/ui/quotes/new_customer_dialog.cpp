/*
 * Asks for a new customer's name, phone and RTN in a dialog and returns them trimmed, or nothing
 * when it is closed without saving. It stores nothing itself. The fields are built first, because
 * the dialog takes their container when it is constructed, and they are read after run() has
 * ended.
 */
#include "ui/quotes/new_customer_dialog.h"

#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 480;

}  // namespace

std::optional<Customer> askNewCustomer(QWidget* context) {
    auto* name = new QLineEdit;
    name->setObjectName(QStringLiteral("customerName"));
    auto* phone = new QLineEdit;
    phone->setObjectName(QStringLiteral("customerPhone"));
    phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    auto* rtn = new QLineEdit;
    rtn->setObjectName(QStringLiteral("customerRtn"));
    auto* body = new QWidget;
    auto* layout = columnLayout(body, 12);
    AppInput* nameInput = appInput(name, QStringLiteral("Nombre *"));
    nameInput->watchName();
    layout->addWidget(nameInput);
    layout->addWidget(new AppFieldsRow(
        {appInput(phone, QStringLiteral("Teléfono"), {.hint = QStringLiteral("9999-9999")}),
         appInput(rtn, QStringLiteral("RTN"))}));
    AppDialog dialog(context, QStringLiteral("person_add"), QStringLiteral("Nuevo cliente"),
                     QStringLiteral("Solo el nombre es obligatorio. Lo demás lo completás luego."),
                     body, kWidth);
    dialog.setCloseLabel(QStringLiteral("Cancelar"));
    // A refused name leaves the dialog open, while phone and RTN are not checked. The captures by
    // reference hold because run() ends before this function's locals go away.
    dialog.setAction(QStringLiteral("Guardar cliente"), QStringLiteral("save"), [&] {
        if (nameInput->checkedName())
            dialog.closeWith(true);
    });
    // Waits for the event loop, so focus is set once run() is under way; with name as context, the
    // call is dropped if the field is destroyed first.
    QTimer::singleShot(0, name, [name] { name->setFocus(Qt::OtherFocusReason); });
    if (!dialog.run())
        return std::nullopt;
    // Read while the dialog is still in scope, since the fields sit inside its body.
    Customer customer;
    customer.name = name->text().trimmed();
    customer.phone = phone->text().trimmed();
    customer.rtn = rtn->text().trimmed();
    return customer;
}
