#pragma once

#include "ui/config/settings_card.h"

#include <QHash>

class SettingsSwitchTile;

// "Módulos": one switch per optional module, stored the moment it moves.
class ModulosCard : public SettingsCard {
    Q_OBJECT
public:
    explicit ModulosCard(const SettingsDraft& draft);
    SettingsSwitchTile* switchOf(const QString& key) const { return switches_.value(key); }

protected:
    void fill() override;

private:
    void setModule(const QString& key, bool on);

    QHash<QString, SettingsSwitchTile*> switches_;
};
