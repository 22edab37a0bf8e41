#pragma once

#include "ui/config/settings_card.h"

class AppSwitch;

// "Fidelidad de clientes": the points programme. The numbers stay typed and
// are saved while the switch is off.
class FidelidadCard : public SettingsCard {
    Q_OBJECT
public:
    explicit FidelidadCard(const SettingsDraft& draft);

protected:
    void fill() override;

private:
    void showSwitch();

    AppSwitch* switch_;
    QWidget* on_;
    QWidget* off_;
};
