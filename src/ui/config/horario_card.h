#pragma once

#include "ui/config/settings_card.h"

// "Horario de la caja": when the register is expected to open and close.
class HorarioCard : public SettingsCard {
    Q_OBJECT
public:
    explicit HorarioCard(const SettingsDraft& draft);
};
