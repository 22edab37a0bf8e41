#pragma once

#include "ui/config/settings_card.h"

class QComboBox;
class SettingsSwitchTile;

// "Seguridad y sesión": the automatic sign-out and the shuffled PIN keypad.
class SeguridadCard : public SettingsCard {
    Q_OBJECT
public:
    explicit SeguridadCard(const SettingsDraft& draft);
    QComboBox* lockChoice() const { return lock_; }

protected:
    void fill() override;

private:
    QComboBox* lock_;
    SettingsSwitchTile* shuffled_;
};
