#pragma once

#include "ui/datos/long_action_card.h"

// "Restaurar": bring back a backup or a package from another computer.
class RestoreCard : public LongActionCard {
    Q_OBJECT
public:
    explicit RestoreCard(QWidget* parent = nullptr);

Q_SIGNALS:
    // "Restaurar desde un archivo"
    void restoreFromFileRequested();
};
