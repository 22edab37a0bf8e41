/*
 * Produces a document's PDF through InvoiceService and then either opens it or hands it over
 * beside a WhatsApp chat. Both paths take a Write, which does no work until it is called inside
 * guarded. Both may first put a question to the user, so they watch the context widget with a
 * QPointer and stop if it has gone by the time the answer comes.
 */
#include "ui/shared/pages/document_sharing.h"

#include "auth/auth_service.h"
#include "core/whatsapp.h"
#include "data/settings/business_repository.h"
#include "invoice/invoice_service.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/feedback/app_toast.h"

#include <QPointer>
#include <QWidget>

DocumentSharing::Write DocumentSharing::writing(Data data) {
    // The closure owns the data function and calls it afresh each time, so every call saves the
    // document again.
    return [data = std::move(data)](bool halfLetter) {
        return InvoiceService::instance().save(
            data(BusinessRepository().get(), AuthService::instance().currentUserName()),
            halfLetter);
    };
}

void DocumentSharing::print(QWidget* context, const QString& title, const Write& write,
                            const SavedDocumentTexts& texts) {
    const QPointer<QWidget> self(context);
    const std::optional<bool> halfLetter = chooseInvoiceFormat(context, title);
    // Choosing no size ends here quietly, before anything is written.
    if (!self || !halfLetter)
        return;
    QString path;
    if (guarded(
            context, [&] { path = write(*halfLetter); }, QStringLiteral("No se pudo generar: ")))
        openSavedDocument(context, path, texts);
}

void DocumentSharing::sendByWhatsApp(QWidget* context, QString phone, const Write& write,
                                     const std::function<QString()>& message) {
    const QPointer<QWidget> self(context);
    if (phone.isEmpty()) {
        const std::optional<QString> typed = askWhatsappNumber(context);
        // A dismissed question and an empty number both end the sending before the PDF is written.
        if (!self || !typed || typed->isEmpty())
            return;
        phone = *typed;
    }
    bool opened = false;
    const bool prepared = guarded(
        context,
        [&] {
            // The order matters: if the write throws, neither the message is built nor the chat
            // opened.
            InvoiceService::instance().open(write(false));
            opened = WhatsApp::open(phone, message());
        },
        QStringLiteral("No se pudo preparar el envío: "));
    // Kept apart from opened: the work can run to its end and still have WhatsApp::open answer
    // false, which gets its own toast below.
    if (!prepared || !self)
        return;
    if (opened)
        AppToast::success(context, QStringLiteral("WhatsApp abierto · adjuntá el PDF"));
    else
        AppToast::error(context, QStringLiteral("No se pudo abrir WhatsApp"));
}
