#pragma once

#include "ui/config/settings_card.h"

// "Formato del documento": the way into the invoice designer.
class DocumentoCard : public SettingsCard {
    Q_OBJECT
public:
    explicit DocumentoCard(SettingsDraft& draft);

Q_SIGNALS:
    void designerRequested();
};
