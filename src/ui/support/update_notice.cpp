/*
 * Announces a new version with its notes and, when there is an address, a button to download it.
 * show() runs the dialog and then dismisses the version, whichever way the notice was closed. The
 * button goes through descargar(), which lets downloadUrl() judge the address and passes an
 * accepted one to the opener shared by the whole process.
 */
#include "ui/support/update_notice.h"

#include "core/app_version.h"
#include "support/update_service.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/text/app_icon_note.h"
#include "ui/shared/text/app_label.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 460;

// Returns a reference to one static function, created on first use, so that setOpener() can assign
// a replacement that later calls will see.
WhatsApp::Opener& opener() {
    static WhatsApp::Opener open = [](const QUrl& link) { return QDesktopServices::openUrl(link); };
    return open;
}

QWidget* notesBox(const QString& notes) {
    auto* box = new AppBox(nullptr, {AppColorRole::accent, std::nullopt, 12, 0.10});
    box->setObjectName(QStringLiteral("UpdateNotes"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    const QString trimmed = notes.trimmed();
    // Notes that are empty or only blanks get a general sentence, so the box never appears without
    // text.
    auto* text = everyLineLabel(
        trimmed.isEmpty() ? QStringLiteral("Correcciones y mejoras generales.") : trimmed,
        {13.5, 400});
    layout->addWidget(text);
    return box;
}

QWidget* safetyLine() {
    auto* text = everyLineLabel(
        QStringLiteral("Actualizar no borra nada: tus productos, ventas y configuración quedan "
                       "igual. Podés hacerlo cuando cierres la caja."),
        {12, 400, AppColorRole::muted});
    return appIconNote(QStringLiteral("verified_user"), text);
}

}  // namespace

UpdateNotice::UpdateNotice(QWidget* context, const UpdateCheck& check)
    : AppDialog(context, QStringLiteral("system_update"),
                QStringLiteral("Salió Tavrin ") + check.version, {}, new QWidget, kWidth),
      url_(check.url) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* intro = everyLineLabel(
        QStringLiteral("Tenés la %1. Esto es lo que trae la nueva:").arg(AppVersion::text()),
        {13.5, 400, AppColorRole::muted});
    layout->addWidget(intro);
    layout->addWidget(notesBox(check.notes));
    layout->addWidget(safetyLine());
    setCloseLabel(QStringLiteral("Ahora no"));
    // Only a blank address removes the button. One that downloadUrl() turns down, such as an ftp
    // address, keeps it, and descargar() then opens nothing.
    if (url_.trimmed().isEmpty())
        setShowAction(false);
    else
        setAction(QStringLiteral("Descargar"), QStringLiteral("download"), [this] {
            descargar();
            // The notice is closed here only if it is still showing after the hand-over.
            if (isVisible())
                closeWith(true);
        });
}

// The scheme is compared in lower case, so "HTTPS" passes. "host/app" gives none because it has
// neither scheme nor host, and strict parsing refuses malformed text instead of repairing it.
std::optional<QUrl> UpdateNotice::downloadUrl(const QString& url) {
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return parsed;
}

bool UpdateNotice::descargar() {
    const std::optional<QUrl> url = downloadUrl(url_);
    return url && opener()(*url);
}

void UpdateNotice::setOpener(WhatsApp::Opener open) {
    opener() = std::move(open);
}

void UpdateNotice::show(QWidget* context, const UpdateCheck& check) {
    UpdateNotice notice(context, check);
    notice.run();
    // Comes after run(), so a version is dismissed only once its notice has been on screen.
    guarded(context, [&check] { UpdateService::instance().dismiss(check.version); });
}
