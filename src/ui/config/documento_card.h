#pragma once

#include "ui/config/settings_card.h"

// "Formato del documento": the ways into the invoice and ticket designers.
class DocumentoCard : public SettingsCard {
    Q_OBJECT
public:
    explicit DocumentoCard(SettingsDraft& draft);

Q_SIGNALS:
    void designerRequested();
    void ticketDesignerRequested();
};
