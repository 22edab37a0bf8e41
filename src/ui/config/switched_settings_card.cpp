/*
 * Lets a header switch edit one bool of the card's draft and swap the controls for the note. The
 * constructor and every flip end in showSetting(), which reads the draft rather than the switch,
 * so the draft must be written first.
 */
#include "ui/config/switched_settings_card.h"

#include "ui/shared/inputs/app_switch_row.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

SwitchedSettingsCard::SwitchedSettingsCard(const SettingsDraft& draft, const QString& icon,
                                           const QString& title, const QString& subtitle,
                                           bool SettingsDraft::*setting, QWidget* offNote)
    : SettingsCard(draft, icon, title, subtitle, new AppSwitch),
      setting_(setting),
      switch_(findChild<AppSwitch*>()),
      on_(new QWidget),
      onColumn_(new QVBoxLayout(on_)),
      off_(offNote) {
    onColumn_->setContentsMargins(0, 0, 0, 0);
    onColumn_->setSpacing(12);
    body()->addWidget(on_);
    body()->addWidget(off_);
    connect(switch_, &QAbstractButton::toggled, this, [this](bool on) {
        this->draft().*setting_ = on;
        showSetting();
        announceEdit();
    });
    // While the constructor runs, this reaches the fill() and showSetting() of this class, not a
    // subclass's override.
    fill();
}

void SwitchedSettingsCard::fill() {
    // Without the blocker, setChecked() could emit toggled and the lambda would announce an edit
    // that nobody made.
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(enabled());
    showSetting();
}

void SwitchedSettingsCard::showSetting() {
    on_->setVisible(enabled());
    off_->setVisible(!enabled());
}
