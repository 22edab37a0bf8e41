/*
 * Draws one icon tile of the picker by hand. The constructor fixes its key, icon and whether it is
 * the current one; painting combines that with the state of the pointer.
 */
#include "ui/categories/category_icon_choice.h"

#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/theme/app_icon.h"

#include <QPainter>

CategoryIconChoice::CategoryIconChoice(const CategoryIcons::Entry& entry, bool current,
                                       QWidget* parent)
    : QAbstractButton(parent), key_(entry.key), icon_(entry.icon), current_(current) {
    setToolTip(entry.label);
    setAccessibleName(entry.label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void CategoryIconChoice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool hovered = underMouse() || isDown();
    // Being current wins over hovering, so the chosen tile looks the same under the pointer.
    const AppBoxDecoration look =
        current_  ? AppBoxDecoration{AppColorRole::accent, AppInk(AppColorRole::accent), 12, 0.14}
        : hovered ? AppBoxDecoration{AppColorRole::accent, AppInk(AppColorRole::line), 12, 0.06}
                  : AppBoxDecoration{AppColorRole::surface, AppInk(AppColorRole::line), 12};
    // The half-pixel inset puts a one-pixel border on pixel centres, where antialiasing doesn't
    // blur it.
    look.paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const AppInk ink = current_ ? AppColorRole::accent : AppColorRole::text;
    // Two fifths of the width, but at least 16: a 68 wide tile gets 27, a 24 wide one gets 16
    // instead of 9.
    AppIcon::paint(painter, rect(), icon_, ink.color(), qMax(16, width() * 2 / 5));
}
