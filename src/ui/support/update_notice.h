#pragma once

#include "core/whatsapp.h"
#include "support/update_check.h"
#include "ui/shared/dialogs/app_dialog.h"

// "Salió Tavrin <version>": what the new version brings and a way to its
// download page. However it closes, that version is not announced again.
class UpdateNotice : public AppDialog {
    Q_OBJECT
public:
    UpdateNotice(QWidget* context, const UpdateCheck& check);

    static void show(QWidget* context, const UpdateCheck& check);

    // Opens the download address when it is an http or https address; any
    // other address only closes the notice. True when it was handed over.
    bool descargar();
    // The address "Descargar" would open, or none.
    static std::optional<QUrl> downloadUrl(const QString& url);
    // Replaces the system's handler of web links (tests capture the address).
    static void setOpener(WhatsApp::Opener opener);

private:
    QString url_;
};
