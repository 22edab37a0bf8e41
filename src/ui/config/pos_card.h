#pragma once

#include "ui/config/settings_card.h"

#include <QList>

class QComboBox;
class SettingsSwitchTile;

// "Comportamiento del POS": every control changes `PosSettings` at once, so
// the selling screen follows before the save stores it.
class PosCard : public SettingsCard {
    Q_OBJECT
public:
    explicit PosCard(const SettingsDraft& draft);
    QComboBox* stockModeChoice() const { return stockMode_; }

protected:
    void fill() override;

private:
    SettingsSwitchTile* tile(const QString& icon, const QString& title, const QString& subtitle,
                             bool& setting, bool warning = false);
    QWidget* toneRow();
    void fillChoices();

    QList<QPair<SettingsSwitchTile*, bool*>> tiles_;
    QWidget* toneRow_ = nullptr;
    QComboBox* tone_ = nullptr;
    QComboBox* keyboard_;
    QComboBox* stockMode_;
};
