#pragma once

#include "ui/datos/long_action_card.h"
#include "ui/shared/theme/app_ink.h"

class QVBoxLayout;

// A long-action card that opens with its title and a muted paragraph on what
// its actions do; the card's controls follow in `column`.
class ExplainedActionCard : public LongActionCard {
    Q_OBJECT
protected:
    ExplainedActionCard(const QString& icon, const QString& title, AppInk ink,
                        const QString& explanation, int spacing, QWidget* parent);

    QVBoxLayout* column() const { return column_; }

private:
    QVBoxLayout* column_;
};
