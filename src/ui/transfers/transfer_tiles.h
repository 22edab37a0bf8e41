#pragma once

#include "data/models/transfer_row.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/theme/app_ink.h"

#include <QList>

// One key figure of the transfers: how many, what they are worth, in the
// colour of what they mean.
struct TransferFigure {
    QString icon;
    QString label;
    int count = 0;
    QString caption;
    AppInk ink = AppColorRole::accent;
};

// The three key figures over the history: what is travelling, what left and
// what came in. Three in a row on a wide page, two on a medium one, else one
// under the other.
class TransferTiles : public AppCardGrid {
    Q_OBJECT
public:
    static constexpr int kThreeInARowAbove = 900;
    static constexpr int kTwoInARowAbove = 560;

    explicit TransferTiles(QWidget* parent = nullptr);

    void setTransfers(const QList<TransferRow>& transfers);
    static QList<TransferFigure> figuresOf(const QList<TransferRow>& transfers);
    const QList<TransferFigure>& figures() const { return figures_; }

private:
    QList<TransferFigure> figures_;
};
