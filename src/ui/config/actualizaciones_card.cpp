/*
 * Draws the card from the shared UpdateService plus two values of its own, whether a check is
 * running and the last message, and starts over from an empty body after a change. A check marks
 * the card busy, asks the server on a worker, then records the answer before drawing again. When
 * the service holds a newer version, a box with its notes appears, with a download button if an
 * address came with it.
 */
#include "ui/config/actualizaciones_card.h"

#include "core/installation_id.h"
#include "db/error_sentence.h"
#include "support/update_service.h"
#include "ui/config/settings_controls.h"
#include "ui/config/settings_links.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_label.h"
#include "ui/support/update_notice.h"

#include <QDateTime>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// An id that can't be read becomes an empty string, so the card still opens and a check can still
// be started.
QString readInstallationId() {
    try {
        return InstallationId::get();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// The id is read once, before the first drawing, and later checks reuse that copy.
ActualizacionesCard::ActualizacionesCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("system_update"), QStringLiteral("Actualizaciones"),
                   QStringLiteral("Tavrin funciona sin internet. Esto sólo sirve para avisarte "
                                  "cuando sale una versión nueva.")),
      installationId_(readInstallationId()) {
    rebuild();
}

void ActualizacionesCard::fill() {
    rebuild();
}

// Text that doesn't parse as an ISO date is returned unchanged. The Spanish locale is fixed, so
// month names don't follow the system language: 2024-11-02T09:05:00 gives "2 de noviembre, 2024 ·
// 09:05". The quotes in the pattern keep the d of "de" from being read as a day number.
QString ActualizacionesCard::checkTimeText(const QString& stored) {
    const QDateTime when = QDateTime::fromString(stored, Qt::ISODate);
    if (!when.isValid())
        return stored;
    return QLocale(QLocale::Spanish).toString(when, QStringLiteral("d 'de' MMMM, yyyy · HH:mm"));
}

// Empties the body and adds every row again, so a change of state needs no updates to single
// widgets. Pointers to the old rows must not be kept across a call.
void ActualizacionesCard::rebuild() {
    const UpdateService& service = UpdateService::instance();
    QVBoxLayout* column = body();
    clearLayout(column);
    column->addWidget(new SettingsSwitchTile(
        QStringLiteral("sync"), QStringLiteral("Avisarme cuando haya una versión nueva"),
        QStringLiteral("Consulta una sola vez al abrir el programa. No manda datos de tus ventas: "
                       "sólo pregunta qué versión hay."),
        service.autoCheck(), [this](bool on) {
            UpdateService::instance().setAutoCheck(on);
            rebuild();
        }));
    const QString last = service.lastCheck();
    column->addWidget(
        settingsAboutRow(QStringLiteral("Última consulta"),
                         last.isEmpty() ? QStringLiteral("Nunca") : checkTimeText(last)));
    if (!service.lastSeen().isEmpty())
        column->addWidget(
            settingsAboutRow(QStringLiteral("Última versión publicada"), service.lastSeen()));
    if (service.hayVersionNueva())
        column->addWidget(novedades());
    auto* check = new AppPrimaryButton(
        QStringLiteral("refresh"),
        checking_ ? QStringLiteral("Consultando...") : QStringLiteral("Buscar actualizaciones"),
        [this] { checkUpdates(); });
    // The button is drawn disabled during a check; checkUpdates has its own guard because it is
    // public and can be called without the button.
    check->setEnabled(!checking_);
    column->addWidget(check, 0, Qt::AlignLeft);
    if (!message_.isEmpty())
        column->addWidget(settingsInfoBox(QStringLiteral("info_outline"), message_));
    column->addWidget(new AppDivider);
    column->addWidget(settingsAboutRow(QStringLiteral("Servidor"), service.endpoint(), true));
}

QWidget* ActualizacionesCard::novedades() {
    const UpdateService& service = UpdateService::instance();
    auto* box = new AppBox(nullptr, {AppColorRole::accent, std::nullopt, 12, 0.10});
    box->setObjectName(QStringLiteral("UpdateNews"));
    auto* column = columnLayout(box, 8, QMargins(14, 12, 14, 12));
    column->addWidget(
        new AppLabel(QStringLiteral("Novedades de la ") + service.lastSeen(), {14, 700}));
    // Notes that are blank after trimming are replaced by a general sentence, so the box never
    // shows an empty paragraph.
    const QString notes = service.lastNotes().trimmed();
    auto* text = everyLineLabel(
        notes.isEmpty() ? QStringLiteral("Correcciones y mejoras generales.") : notes, {13, 400});
    column->addWidget(text);
    if (!service.lastUrl().trimmed().isEmpty())
        column->addWidget(new AppPrimaryButton(QStringLiteral("download"),
                                               QStringLiteral("Descargar la ") + service.lastSeen(),
                                               [this] { downloadUpdate(); }),
                          0, Qt::AlignLeft);
    column->addWidget(settingsHint(QStringLiteral(
        "Actualizar no borra nada: tus productos, ventas y configuración quedan igual.")));
    return box;
}

// A call during a running check does nothing. The busy flag is set and the old message cleared
// before the redraw, so the card shows "Consultando..." while the worker runs.
void ActualizacionesCard::checkUpdates() {
    if (checking_)
        return;
    checking_ = true;
    message_.clear();
    rebuild();
    // The endpoint and the id are copied here and captured by value, so the worker reads neither
    // the service nor the card.
    const QString endpoint = UpdateService::instance().endpoint();
    const QString id = installationId_;
    runInBackground<UpdateCheck>(
        this, [endpoint, id] { return UpdateService::ask(endpoint, id); },
        [this](const UpdateCheck& answer) {
            UpdateService& service = UpdateService::instance();
            checking_ = false;
            // A good answer is recorded; a failed one still calls save, which stores the switch.
            // If either throws, the storage error becomes the message in place of the server's
            // answer, and checking_ is already false, so another try is possible.
            try {
                if (answer.ok)
                    service.record(answer);
                else
                    service.save();
            } catch (...) {
                message_ = errorSentence(std::current_exception());
                rebuild();
                return;
            }
            // A newer version leaves the message empty, because the news box already announces it.
            if (!answer.ok)
                message_ = answer.message;
            else if (!service.hayVersionNueva())
                message_ = UpdateService::upToDateMessage(service.lastSeen());
            rebuild();
        });
}

// Returns false both when the stored address is not accepted and when opening it fails; nothing is
// opened in the first case.
bool ActualizacionesCard::downloadUpdate() {
    const std::optional<QUrl> url = UpdateNotice::downloadUrl(UpdateService::instance().lastUrl());
    return url && SettingsLinks::open(*url);
}
