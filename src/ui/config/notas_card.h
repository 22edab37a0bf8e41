#pragma once

#include "ui/config/settings_card.h"

// "Encabezado y notas": the fixed texts of every ticket, kept in the draft
// until the save puts them in the print settings.
class NotasCard : public SettingsCard {
    Q_OBJECT
public:
    explicit NotasCard(const SettingsDraft& draft);
};
