#pragma once

#include "ui/config/settings_card.h"

#include <functional>

// "Impresora y recibos": the test prints of the receipt and kitchen printers,
// each after the page's settings are stored.
class ImpresoraCard : public SettingsCard {
    Q_OBJECT
public:
    ImpresoraCard(SettingsDraft& draft, std::function<bool()> saveFirst);
};
