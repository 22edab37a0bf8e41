#include "ui/audits/audit_figure_row.h"

#include <algorithm>

AuditFigureRow::AuditFigureRow(int oneRowAbove, int narrowPerRow, QWidget* parent)
    : AppCardGrid(
          [oneRowAbove, narrowPerRow](int width, int cards) {
              // Narrower than kMinCardWidth a card's label breaks inside its words.
              const int fitting = std::max(1, (width + kGap) / (kMinCardWidth + kGap));
              return width > oneRowAbove ? cards : std::min(narrowPerRow, fitting);
          },
          kGap, parent) {}
