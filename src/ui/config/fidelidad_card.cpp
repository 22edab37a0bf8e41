/*
 * Lays out the points programme: a switch tied to loyaltyEnabled and three numbers placed in the
 * container that whileOn() returns. The base class handles the switch; this constructor supplies
 * the flag, the info box and the fields.
 */
#include "ui/config/fidelidad_card.h"

#include "ui/config/settings_controls.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QVBoxLayout>

FidelidadCard::FidelidadCard(const SettingsDraft& d)
    : SwitchedSettingsCard(
          d, QStringLiteral("favorite_border"), QStringLiteral("Fidelidad de clientes"),
          QStringLiteral("Activa el programa de puntos para tus clientes."),
          &SettingsDraft::loyaltyEnabled,
          settingsInfoBox(QStringLiteral("star_outline"),
                          QStringLiteral("Los clientes acumulan puntos con cada compra y los "
                                         "canjean en futuras compras."))) {
    AppInput* earnPer = field(draft().earnPer, QStringLiteral("Lempiras por 1 punto (ej. 10)"));
    AppInput* pointValue =
        field(draft().pointValue, QStringLiteral("Valor del punto en L (ej. 1)"));
    // The two values in lempiras are watched as amounts; the minimum to redeem is a count of
    // points and is left out.
    for (AppInput* amount : {earnPer, pointValue})
        amount->watchAmount();
    whileOn()->addWidget(new AppFieldsRow({earnPer, pointValue}));
    whileOn()->addWidget(field(draft().minRedeem, QStringLiteral("Puntos mínimos para canjear")));
    // Fixed text that does not follow the fields: 250 / 10 = 25 points, times 1 = L25. Keep it in
    // step with the examples in the two labels.
    whileOn()->addWidget(settingsHint(
        QStringLiteral("Ej.: con \"10\" y valor \"1\", una compra de L250 da 25 puntos = L25 de "
                       "descuento.")));
}
