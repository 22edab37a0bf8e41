#pragma once

#include "ui/config/settings_card.h"

// "Precios de venta": the names of price levels 2, 3 and 4.
class PreciosCard : public SettingsCard {
    Q_OBJECT
public:
    explicit PreciosCard(const SettingsDraft& draft);
};
