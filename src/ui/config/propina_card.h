#pragma once

#include "ui/config/switched_settings_card.h"

class SettingsSwitchTile;

// "Propina / servicio": the service charge proposed at checkout.
class PropinaCard : public SwitchedSettingsCard {
    Q_OBJECT
public:
    explicit PropinaCard(const SettingsDraft& draft);

protected:
    void fill() override;

private:
    SettingsSwitchTile* taxed_;
};
