#pragma once

#include "ui/config/settings_card.h"

class AppSwitch;
class QComboBox;
class QWidget;

// "Balanza": whether scanned codes are read as scale labels, and how. The
// switch sits in the card's header; the fields are working values until the
// page's save.
class BalanzaCard : public SettingsCard {
    Q_OBJECT
public:
    explicit BalanzaCard(const SettingsDraft& draft);

    AppSwitch* enabledSwitch() const { return switch_; }
    QComboBox* modeChoice() const { return mode_; }

protected:
    void fill() override;

private:
    AppSwitch* switch_;
    QComboBox* mode_;
    QWidget* fields_;
    QWidget* off_;
};
