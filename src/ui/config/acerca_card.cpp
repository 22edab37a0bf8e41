/*
 * Shows the installed version and its build date as two fixed rows, built once in the constructor
 * and independent of the draft's values.
 */
#include "ui/config/acerca_card.h"

#include "core/app_version.h"
#include "ui/config/settings_controls.h"

#include <QVBoxLayout>

AcercaCard::AcercaCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("info_outline"), QStringLiteral("Acerca de Tavrin Rovizev"),
                   QStringLiteral("Los datos que te van a pedir si llamás a soporte. Podés "
                                  "copiarlos.")) {
    // The build number goes in parentheses after the version text, so text 2.1 with build 45 reads
    // "2.1 (45)".
    body()->addWidget(settingsAboutRow(QStringLiteral("Versión instalada"),
                                       AppVersion::text() + QStringLiteral(" (") +
                                           QString::number(AppVersion::build()) +
                                           QStringLiteral(")")));
    body()->addWidget(
        settingsAboutRow(QStringLiteral("Fecha de esta versión"), AppVersion::buildDate()));
}
