/*
 * Asks for a phone number and gives back one that WhatsApp accepts. The button and the Enter key
 * both go through useNumber(), which checks the trimmed text and closes the dialog with it; ask()
 * runs the dialog and turns that answer into an optional.
 */
#include "ui/transfers/transfer_phone_dialog.h"

#include "core/whatsapp.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_column.h"
#include "ui/shared/theme/whatsapp_icon.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The hint only suggests a dial keyboard to input methods and filters nothing, so the text still
// needs the check in useNumber().
QLineEdit* phoneField(const QString& savedPhone) {
    auto* field = new QLineEdit(savedPhone);
    field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    return field;
}

}  // namespace

TransferPhoneDialog::TransferPhoneDialog(QWidget* context, const QString& branch,
                                         const QString& savedPhone)
    : AppDialog(context, QStringLiteral("chat"), QStringLiteral("Número de ") + branch,
                savedPhone.isEmpty() ? QStringLiteral("Se guarda para la próxima vez.")
                                     : QStringLiteral("Es el que usaste la última vez."),
                new QWidget, 420),
      field_(phoneField(savedPhone)) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appInput(field_, QStringLiteral("Teléfono"),
                               {.helper = QStringLiteral("El de quien atiende esa sucursal"),
                                .hint = QStringLiteral("9999-9999")}));
    setAccent(WhatsAppIcon::kGreen);
    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Abrir WhatsApp"), QStringLiteral("chat"), [this] { useNumber(); });
    connect(field_, &QLineEdit::returnPressed, this, [this] { useNumber(); });
    // The zero timer waits for the event loop, by which time the dialog can be on screen to take
    // the focus. With field_ as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, field_, [this] { field_->setFocus(Qt::OtherFocusReason); });
}

void TransferPhoneDialog::useNumber() {
    // The trimmed text is both what is checked and what is returned, so stray spaces do not reach
    // the caller.
    const QString number = field_->text().trimmed();
    // A number WhatsApp cannot use leaves the dialog as it is.
    if (WhatsApp::sePuede(number))
        closeWith(number);
}

std::optional<QString> TransferPhoneDialog::ask(QWidget* context, const QString& branch,
                                                const QString& savedPhone) {
    TransferPhoneDialog dialog(context, branch, savedPhone);
    return answerOf<QString>(dialog);
}
