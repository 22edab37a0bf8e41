/*
 * Turns the header switch into an immediate call to the window's close-to-tray setting and shows
 * the notices that match the choice. The setting is read through closeToTray_.current and written
 * through closeToTray_.set, so the draft takes no part in it.
 */
#include "ui/config/bandeja_card.h"

#include "ui/config/settings_controls.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

// The switch is handed to the base card, which places it in the header, and is then found again as
// a child. The search relies on the base constructor having parented it already.
BandejaCard::BandejaCard(const SettingsDraft& d, CloseToTray closeToTray)
    : SettingsCard(d, QStringLiteral("close_fullscreen"), QStringLiteral("Al cerrar la ventana"),
                   QStringLiteral("Qué hace Tavrin cuando tocás la X."), new AppSwitch),
      closeToTray_(std::move(closeToTray)),
      switch_(findChild<AppSwitch*>()),
      closes_(
          settingsInfoBox(QStringLiteral("power_settings_new"),
                          QStringLiteral("Tavrin se cierra del todo, como cualquier programa."))),
      hides_(settingsInfoBox(
          QStringLiteral("keyboard_double_arrow_down"),
          QStringLiteral("Tavrin se esconde junto al reloj, abajo a la derecha, y sigue "
                         "funcionando. Para volver, doble clic en el ícono; para cerrarlo de "
                         "verdad, clic derecho y «Salir»."))),
      warning_(settingsInfoBox(
          QStringLiteral("warning_amber"),
          QStringLiteral("Ojo con esto si tenés cajeros: van a tocar la X creyendo que cerraron y "
                         "la caja del turno se queda abierta con su sesión adentro."),
          AppColorRole::warning)) {
    body()->addWidget(closes_);
    body()->addWidget(hides_);
    body()->addWidget(warning_);
    connect(switch_, &QAbstractButton::toggled, this, [this](bool on) {
        showState(on);
        // When storing fails, the switch and the notices go back to the previous state. Signals
        // are blocked meanwhile, or the reversal would call set again with the old value.
        if (closeToTray_.set && !guarded(this, [&] { closeToTray_.set(on); })) {
            const QSignalBlocker quiet(switch_);
            switch_->setChecked(!on);
            showState(!on);
        }
    });
    fill();
}

// Reads the live setting, and without a reader shows the switch off. The blocked signal would have
// updated the notices, so showState is called directly.
void BandejaCard::fill() {
    const bool on = closeToTray_.current && closeToTray_.current();
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(on);
    showState(on);
}

void BandejaCard::showState(bool on) {
    closes_->setVisible(!on);
    hides_->setVisible(on);
    warning_->setVisible(on);
}
