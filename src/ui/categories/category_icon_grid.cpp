/*
 * Lays out the icon catalogue by hand as square tiles whose side follows the grid's width. The
 * height asked for and the placing on resize both start from tileSide, and they must keep doing so
 * or the last row would be cut off or leave a gap.
 */
#include "ui/categories/category_icon_grid.h"

#include "core/category_icons.h"
#include "ui/categories/category_icon_choice.h"

#include <QResizeEvent>

namespace {

constexpr int kPreferredWidth = 460;

int rowsFor(qsizetype tiles) {
    // Division rounded up: 12 tiles take 2 rows, 13 take 3.
    return static_cast<int>((tiles + CategoryIconGrid::kPerRow - 1) / CategoryIconGrid::kPerRow);
}

}  // namespace

CategoryIconGrid::CategoryIconGrid(const QString& currentKey,
                                   std::function<void(const QString&)> onChoose, QWidget* parent)
    : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells a parent layout to ask heightForWidth instead of relying on the size hint's height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const CategoryIcons::Entry& entry : CategoryIcons::all()) {
        auto* choice = new CategoryIconChoice(entry, entry.key == currentKey, this);
        connect(choice, &QAbstractButton::clicked, this,
                [onChoose, key = entry.key] { onChoose(key); });
        choices_.append(choice);
    }
}

int CategoryIconGrid::tileSide(int width) const {
    // The gaps come off first: a width of 460 leaves 410 for six tiles, 68 each. Under a width of
    // 194 the side stays at 24.
    return qMax(24, (width - kGap * (kPerRow - 1)) / kPerRow);
}

int CategoryIconGrid::heightForWidth(int width) const {
    const int rows = rowsFor(choices_.size());
    // One gap fewer than rows: 13 tiles at width 460 need 3 * 68 + 2 * 10 = 224.
    return rows * tileSide(width) + (rows - 1) * kGap;
}

QSize CategoryIconGrid::sizeHint() const {
    return {kPreferredWidth, heightForWidth(kPreferredWidth)};
}

void CategoryIconGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int side = tileSide(event->size().width());
    for (int index = 0; index < choices_.size(); ++index) {
        const int row = index / kPerRow;
        const int column = index % kPerRow;
        // Tile 8 at side 68 is row 1, column 2, so it sits at x 156, y 78.
        choices_.at(index)->setGeometry(column * (side + kGap), row * (side + kGap), side, side);
    }
}
