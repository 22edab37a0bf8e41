#pragma once

#include "ui/config/close_to_tray.h"
#include "ui/config/settings_card.h"

class AppNoticeBox;
class AppSwitch;

// "Al cerrar la ventana": whether the X ends the program or hides it by the
// clock. Applied and stored at once, not by the page's save.
class BandejaCard : public SettingsCard {
    Q_OBJECT
public:
    BandejaCard(const SettingsDraft& draft, CloseToTray closeToTray);
    AppSwitch* trayChoice() const { return switch_; }

protected:
    void fill() override;

private:
    void showState(bool on);

    CloseToTray closeToTray_;
    AppSwitch* switch_;
    AppNoticeBox* closes_;
    AppNoticeBox* hides_;
    AppNoticeBox* warning_;
};
