#pragma once

#include "ui/config/switched_settings_card.h"

class QComboBox;

// "Balanza": whether scanned codes are read as scale labels, and how. The
// switch sits in the card's header; the fields are working values until the
// page's save.
class BalanzaCard : public SwitchedSettingsCard {
    Q_OBJECT
public:
    explicit BalanzaCard(const SettingsDraft& draft);

    QComboBox* modeChoice() const { return mode_; }

protected:
    void fill() override;

private:
    QComboBox* mode_;
};
