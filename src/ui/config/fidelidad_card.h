#pragma once

#include "ui/config/switched_settings_card.h"

// "Fidelidad de clientes": the points programme. The numbers stay typed and
// are saved while the switch is off.
class FidelidadCard : public SwitchedSettingsCard {
    Q_OBJECT
public:
    explicit FidelidadCard(const SettingsDraft& draft);
};
