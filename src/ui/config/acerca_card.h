#pragma once

#include "ui/config/settings_card.h"

// "Acerca de Tavrin Rovizev": the installed version and its date, to read out
// to support.
class AcercaCard : public SettingsCard {
    Q_OBJECT
public:
    explicit AcercaCard(const SettingsDraft& draft);
};
