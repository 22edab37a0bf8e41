#include "ui/config/fidelidad_card.h"

#include "ui/config/settings_controls.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

FidelidadCard::FidelidadCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("favorite_border"), QStringLiteral("Fidelidad de clientes"),
                   QStringLiteral("Activa el programa de puntos para tus clientes."),
                   new AppSwitch),
      switch_(findChild<AppSwitch*>()),
      on_(new QWidget),
      off_(settingsInfoBox(QStringLiteral("star_outline"),
                           QStringLiteral("Los clientes acumulan puntos con cada compra y los "
                                          "canjean en futuras compras."))) {
    auto* column = new QVBoxLayout(on_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    AppInput* earnPer = field(draft().earnPer, QStringLiteral("Lempiras por 1 punto (ej. 10)"));
    AppInput* pointValue =
        field(draft().pointValue, QStringLiteral("Valor del punto en L (ej. 1)"));
    for (AppInput* amount : {earnPer, pointValue})
        amount->watchAmount();
    column->addWidget(new AppFieldsRow({earnPer, pointValue}));
    column->addWidget(field(draft().minRedeem, QStringLiteral("Puntos mínimos para canjear")));
    column->addWidget(settingsHint(
        QStringLiteral("Ej.: con \"10\" y valor \"1\", una compra de L250 da 25 puntos = L25 de "
                       "descuento.")));
    body()->addWidget(on_);
    body()->addWidget(off_);
    connect(switch_, &QAbstractButton::toggled, this, [this](bool on) {
        draft().loyaltyEnabled = on;
        showSwitch();
        announceEdit();
    });
    fill();
}

void FidelidadCard::fill() {
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(draft().loyaltyEnabled);
    showSwitch();
}

void FidelidadCard::showSwitch() {
    on_->setVisible(draft().loyaltyEnabled);
    off_->setVisible(!draft().loyaltyEnabled);
}
