/*
 * Lets the user edit a prepared message and then hands it to WhatsApp. The text area is built here
 * and placed in the dialog's body, so the function can read the edited text itself once the dialog
 * is accepted. Opening the chat and showing the toast wait until the dialog is gone.
 */
#include "ui/shared/dialogs/whatsapp_dialog.h"

#include "core/whatsapp.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_icon_note.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QColor kWhatsAppButton(0x16, 0xA3, 0x4A);
constexpr int kMessageLines = 7;
constexpr int kMessageMaxLines = 11;

QWidget* recipient(const QString& cliente, const QString& telefono) {
    auto* panel = new AppBox(nullptr, {AppColorRole::accent, std::nullopt, 12, 0.08});
    auto* row = rowLayout(panel, 10, QMargins(12, 10, 12, 10));
    row->addWidget(new AppIconLabel(QStringLiteral("person"), AppColorRole::muted, 20));
    auto* name = new AppLabel(cliente, {14, 700});
    name->setMaxLines(1);
    // With an ignored width a long name does not widen the panel; it takes what the phone number
    // leaves.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(name, 1);
    row->addWidget(new AppLabel(telefono, {13, 500, AppColorRole::muted}));
    return panel;
}

QWidget* note() {
    return appIconNote(QStringLiteral("info_outline"),
                       QStringLiteral("Se abre el chat con el mensaje escrito. Vos le das enviar: "
                                      "Tavrin no manda nada solo."));
}

}  // namespace

void showWhatsAppDialog(QWidget* context, const QString& cliente, const QString& mensaje,
                        const QString& telefono, const QString& titulo) {
    auto* message = new AppTextArea(QStringLiteral("Mensaje"), kMessageLines, kMessageMaxLines);
    message->field()->setPlainText(mensaje);
    auto* body = new QWidget;
    auto* column = columnLayout(body, 12);
    column->addWidget(recipient(cliente, telefono));
    column->addWidget(message);
    column->addWidget(note());

    // The dialog runs its own event loop, during which the page may be destroyed; the guarded
    // pointer then turns null.
    const QPointer<QWidget> page(context);
    // Empty means cancelled. A message the user wiped out is still a value, so it goes on to
    // WhatsApp as an empty text.
    std::optional<QString> edited;
    {
        // The block ends the dialog's life before the chat opens, so the text has to be copied out
        // inside it.
        AppDialog dialog(context, QStringLiteral("chat"), titulo,
                         QStringLiteral("Revisá el mensaje y mandalo desde tu WhatsApp."), body,
                         560);
        dialog.setAccent(kWhatsAppButton);
        dialog.setAction(QStringLiteral("Abrir WhatsApp"), QStringLiteral("open_in_new"),
                         [&dialog] { dialog.closeWith(true); });
        dialog.setCloseLabel(QStringLiteral("Cancelar"));
        if (dialog.run())
            edited = message->field()->toPlainText();
    }
    if (!edited)
        return;
    const bool opened = WhatsApp::open(telefono, *edited);
    // A null context would not silence the toast: AppToast falls back to the active window, so the
    // return has to come first.
    if (!page)
        return;
    if (opened)
        AppToast::success(page, QStringLiteral("WhatsApp abierto con el mensaje listo."));
    else
        AppToast::error(page, QStringLiteral("No se pudo abrir WhatsApp. Revisá el teléfono del "
                                             "cliente o instalá WhatsApp en este equipo."));
}
