#pragma once

#include "ui/shared/layout/app_card_grid.h"

// The figure cards over a stock count page: all in one row while the row is
// wider than a threshold, else a few per row (fewer where they would not
// fit), all of one width.
class AuditFigureRow : public AppCardGrid {
    Q_OBJECT
public:
    static constexpr int kMinCardWidth = 220;

    AuditFigureRow(int oneRowAbove, int narrowPerRow, QWidget* parent = nullptr);
};
