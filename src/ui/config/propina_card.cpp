#include "ui/config/propina_card.h"

#include "ui/config/settings_controls.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QSignalBlocker>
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

PropinaCard::PropinaCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("room_service"), QStringLiteral("Propina / servicio"),
                   QStringLiteral("Cobrar un porcentaje de servicio al cerrar la cuenta."),
                   new AppSwitch),
      switch_(findChild<AppSwitch*>()),
      taxed_(new SettingsSwitchTile(QStringLiteral("account_balance"),
                                    QStringLiteral("La propina paga ISV"), taxedExplanation(false),
                                    false,
                                    [this](bool on) {
                                        draft().tipTaxed = on;
                                        taxed_->setSubtitle(taxedExplanation(on));
                                        announceEdit();
                                    })),
      on_(new QWidget),
      off_(settingsInfoBox(QStringLiteral("notifications_none"),
                           QStringLiteral("Al cobrar se propone el porcentaje de servicio y el "
                                          "cajero lo puede quitar o cambiar. La propina nunca es "
                                          "obligatoria."))) {
    auto* column = new QVBoxLayout(on_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(field(draft().tipRate, QStringLiteral("Porcentaje de servicio (ej. 10)")));
    column->addWidget(taxed_);
    column->addWidget(settingsInfoBox(
        QStringLiteral("account_balance"),
        QStringLiteral("Si el servicio entra o no en la base del ISV lo decide tu contador. "
                       "Dejalo apagado si no estás seguro: así la propina no se declara como "
                       "venta tuya.")));
    body()->addWidget(on_);
    body()->addWidget(off_);
    connect(switch_, &QAbstractButton::toggled, this, [this](bool on) {
        draft().tipEnabled = on;
        showState();
        announceEdit();
    });
    fill();
}

void PropinaCard::fill() {
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(draft().tipEnabled);
    taxed_->setChecked(draft().tipTaxed);
    taxed_->setSubtitle(taxedExplanation(draft().tipTaxed));
    showState();
}

void PropinaCard::showState() {
    on_->setVisible(draft().tipEnabled);
    off_->setVisible(!draft().tipEnabled);
}
