/*
 * Offers one switch for each module in the catalogue and stores a change as soon as it's made.
 * setModule() writes the new list of enabled keys, and fill() then sets the switches from what
 * OptionalModules reports, so the card keeps no on/off state of its own beyond the switches.
 */
#include "ui/config/modulos_card.h"

#include "data/settings/optional_modules.h"
#include "ui/config/settings_controls.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QVBoxLayout>

namespace {

// The main menu's icon of each module; "Series" has no entry there and
// shares the tables' icon.
QString moduloIcono(const QString& key) {
    static const QHash<QString, QString> icons = {
        {QStringLiteral("Reparaciones"), QStringLiteral("build")},
        {QStringLiteral("Apartados"), QStringLiteral("inventory")},
        {QStringLiteral("Cotizaciones"), QStringLiteral("description")},
        {QStringLiteral("Vencimientos"), QStringLiteral("event_available")},
        {QStringLiteral("Variantes"), QStringLiteral("style")},
        {QStringLiteral("Traslados"), QStringLiteral("sync_alt")},
        {QStringLiteral("Planilla"), QStringLiteral("groups")},
        {QStringLiteral("Pedidos"), QStringLiteral("assignment")},
        {QStringLiteral("Comisiones"), QStringLiteral("percent")},
        {QStringLiteral("Turnos"), QStringLiteral("schedule")},
    };
    // A key without an entry above gets the tables' icon, so a module added to the catalogue still
    // has one.
    return icons.value(key, QStringLiteral("table_restaurant"));
}

}  // namespace

ModulosCard::ModulosCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("widgets"), QStringLiteral("Módulos"),
                   QStringLiteral("Apagá lo que tu negocio no usa: desaparece del menú y deja de "
                                  "estorbar. Los datos no se borran.")) {
    const QList<OptionalModules::Info>& modules = OptionalModules::catalogue();
    for (qsizetype i = 0; i < modules.size(); ++i) {
        // The switch's callback runs long after the loop, so it captures its own copy of the key.
        // The same key files the switch in switches_, where fill() finds it.
        const QString key = modules.at(i).key;
        auto* row = new SettingsSwitchTile(moduloIcono(key), modules.at(i).title,
                                           modules.at(i).detail, OptionalModules::isOn(key),
                                           [this, key](bool on) { setModule(key, on); });
        switches_.insert(key, row);
        body()->addWidget(row);
        // Dividers go just between rows: three modules get two.
        if (i + 1 < modules.size())
            body()->addWidget(new AppDivider);
    }
    body()->addWidget(settingsInfoBox(
        QStringLiteral("info_outline"),
        QStringLiteral("El menú se acomoda al salir y volver a entrar a la sesión.")));
}

void ModulosCard::setModule(const QString& key, bool on) {
    // The key is removed before it's added, so it can't appear twice. Turning on "Turnos" when
    // it's already listed merely moves it to the end; turning it off leaves the other keys in
    // their order.
    QStringList keys = OptionalModules::enabled();
    keys.removeAll(key);
    if (on)
        keys.append(key);
    guarded(this, [&] { OptionalModules::save(keys); });
    // After a refused write the switch goes back to what is stored.
    fill();
}

void ModulosCard::fill() {
    for (auto it = switches_.cbegin(); it != switches_.cend(); ++it)
        it.value()->setChecked(OptionalModules::isOn(it.key()));
}
