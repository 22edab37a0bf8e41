#pragma once

#include "ui/config/settings_card.h"

// "Qué se imprime": the fifteen parts of the sale ticket, each switched on or
// off in the live print settings. The barcode and QR switches bring the
// ticket layout in use in line at once.
class QueSeImprimeCard : public SettingsCard {
    Q_OBJECT
public:
    explicit QueSeImprimeCard(const SettingsDraft& draft);
};
