#pragma once

#include "ui/config/settings_card.h"

class AppSwitch;

// A settings card with a switch in its header for one setting of the draft:
// while the setting is on the card shows its controls (`whileOn`), while it
// is off only `offNote`, which says what turning it on does. Flipping the
// switch changes the draft at once; the page's save stores it.
class SwitchedSettingsCard : public SettingsCard {
    Q_OBJECT
public:
    SwitchedSettingsCard(const SettingsDraft& draft, const QString& icon, const QString& title,
                         const QString& subtitle, bool SettingsDraft::*setting, QWidget* offNote);

    AppSwitch* enabledSwitch() const { return switch_; }

protected:
    // Where the card puts the controls that show while the setting is on.
    QVBoxLayout* whileOn() const { return onColumn_; }
    bool enabled() const { return draft().*setting_; }

    // Puts the setting on the switch and shows what goes with it.
    void fill() override;
    // Shows the controls or the note, after the setting.
    virtual void showSetting();

private:
    bool SettingsDraft::*setting_;
    AppSwitch* switch_;
    QWidget* on_;
    QVBoxLayout* onColumn_;
    QWidget* off_;
};
