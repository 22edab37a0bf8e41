#pragma once

#include "ui/datos/explained_action_card.h"

class DatabaseTaskLine;

// "Restaurar": bring back a backup or a package from another computer, with
// the steps of a restore under way on `restoreLine`.
class RestoreCard : public ExplainedActionCard {
    Q_OBJECT
public:
    explicit RestoreCard(const DatabaseTaskLine& restoreLine, QWidget* parent = nullptr);

Q_SIGNALS:
    // "Restaurar desde un archivo"
    void restoreFromFileRequested();
};
