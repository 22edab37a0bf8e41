#pragma once

#include "ui/config/settings_card.h"

class SettingsSwitchTile;

// "Valores por defecto del producto": what a new product starts with. The two
// switches act on the running program at once; the save stores them.
class ProductDefaultsCard : public SettingsCard {
    Q_OBJECT
public:
    explicit ProductDefaultsCard(const SettingsDraft& draft);

protected:
    void fill() override;

private:
    SettingsSwitchTile* barcode_;
    SettingsSwitchTile* exempt_;
};
