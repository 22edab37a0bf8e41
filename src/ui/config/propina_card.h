#pragma once

#include "ui/config/settings_card.h"

class AppSwitch;
class SettingsSwitchTile;

// "Propina / servicio": the service charge proposed at checkout.
class PropinaCard : public SettingsCard {
    Q_OBJECT
public:
    explicit PropinaCard(const SettingsDraft& draft);

protected:
    void fill() override;

private:
    void showState();

    AppSwitch* switch_;
    SettingsSwitchTile* taxed_;
    QWidget* on_;
    QWidget* off_;
};
