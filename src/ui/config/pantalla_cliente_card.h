#pragma once

#include "ui/config/settings_card.h"

#include <QStringList>

class AppLabel;
class AppNoticeBox;
class SettingsSwitchTile;

// "Pantalla del cliente": the switch starts or stops the display's server at
// once; the port, title and message wait for the page's save, after which
// the server is applied again at the stored port.
class PantallaClienteCard : public SettingsCard {
    Q_OBJECT
public:
    explicit PantallaClienteCard(const SettingsDraft& draft);

    SettingsSwitchTile* onSwitch() const { return switch_; }
    AppLabel* stateText() const { return state_; }
    const QStringList& direcciones() const { return direcciones_; }
    void setOn(bool on);
    void openCustomerDisplay();
    void refreshAddresses();
    void saved() override;

protected:
    void fill() override;

private:
    void showState();

    SettingsSwitchTile* switch_;
    QWidget* details_;
    AppNoticeBox* addresses_;
    AppLabel* state_;
    QStringList direcciones_;
};
