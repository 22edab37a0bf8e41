/*
 * Sets up the service charge: whether it is proposed, its percentage and whether it pays tax. The
 * base card is given the member `tipEnabled` to drive, and this class adds the controls placed in
 * whileOn(). All values live in the settings draft, and the subtitle of the tax switch changes
 * with its state to explain the effect.
 */
#include "ui/config/propina_card.h"

#include "ui/config/settings_controls.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QVBoxLayout>

namespace {

QString taxedExplanation(bool taxed) {
    return taxed ? QStringLiteral(
                       "La propina entra en la base gravada y paga ISV, como una línea "
                       "más de la factura.")
                 : QStringLiteral(
                       "La propina va aparte: no paga ISV y no cuenta como venta del "
                       "negocio. Es lo normal.");
}

}  // namespace

// taxed_ is created as off, whatever the draft says; the fill() at the end puts in the real value.
// Its callback uses taxed_ itself, which works because it runs only after the member has been set.
PropinaCard::PropinaCard(const SettingsDraft& d)
    : SwitchedSettingsCard(
          d, QStringLiteral("room_service"), QStringLiteral("Propina / servicio"),
          QStringLiteral("Cobrar un porcentaje de servicio al cerrar la cuenta."),
          &SettingsDraft::tipEnabled,
          settingsInfoBox(QStringLiteral("notifications_none"),
                          QStringLiteral("Al cobrar se propone el porcentaje de servicio y el "
                                         "cajero lo puede quitar o cambiar. La propina nunca es "
                                         "obligatoria."))),
      taxed_(new SettingsSwitchTile(QStringLiteral("account_balance"),
                                    QStringLiteral("La propina paga ISV"), taxedExplanation(false),
                                    false, [this](bool on) {
                                        // The draft is written before announceEdit(), so whoever
                                        // reacts to the edit reads the new value.
                                        draft().tipTaxed = on;
                                        taxed_->setSubtitle(taxedExplanation(on));
                                        announceEdit();
                                    })) {
    whileOn()->addWidget(field(draft().tipRate, QStringLiteral("Porcentaje de servicio (ej. 10)")));
    whileOn()->addWidget(taxed_);
    whileOn()->addWidget(settingsInfoBox(
        QStringLiteral("account_balance"),
        QStringLiteral("Si el servicio entra o no en la base del ISV lo decide tu contador. "
                       "Dejalo apagado si no estás seguro: así la propina no se declara como "
                       "venta tuya.")));
    fill();
}

// The base version has to run too, as it looks after the part this class does not touch. The
// subtitle is set along with the switch so that the two cannot disagree.
void PropinaCard::fill() {
    SwitchedSettingsCard::fill();
    taxed_->setChecked(draft().tipTaxed);
    taxed_->setSubtitle(taxedExplanation(draft().tipTaxed));
}
