#pragma once

#include "ui/datos/datos_page_state.h"
#include "ui/datos/long_action_card.h"

// The banner at the top of the data page: how safe the company's data is and
// the one thing to do about it.
class DatosStatusBanner : public LongActionCard {
    Q_OBJECT
public:
    // On a `phone` the action goes under the text instead of beside it.
    DatosStatusBanner(const DatosBanner& banner, bool phone, QWidget* parent = nullptr);

Q_SIGNALS:
    void backupRequested();
    void pickFolderRequested();
};
