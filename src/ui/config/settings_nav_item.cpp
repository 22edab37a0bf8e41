/*
 * Paints one navigation entry by hand on top of `QAbstractButton`, which supplies the click
 * handling and holds the text. The setters store a flag and ask for a repaint; `paintEvent` picks
 * fill, ink and layout from those flags and from whether the pointer is over the entry.
 */
#include "ui/config/settings_nav_item.h"

#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"
#include "ui/shared/theme/pixel_font.h"

#include <QPainter>

namespace {

constexpr int kHeight = 40;
constexpr int kIcon = 20;

}  // namespace

SettingsNavItem::SettingsNavItem(const QString& icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
}

void SettingsNavItem::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void SettingsNavItem::setCompact(bool compact) {
    compact_ = compact;
    setToolTip(compact ? text() : QString());
    // The size hint depends on `compact_` (44 or 200 wide), so the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize SettingsNavItem::sizeHint() const {
    return {compact_ ? 44 : 200, kHeight};
}

void SettingsNavItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& colors = AppTheme::colors();
    // Selection is tested before hover, so a selected entry keeps its fill under the pointer.
    if (selected_)
        AppBoxDecoration{AppColorRole::accent, std::nullopt, 10, 0.12}.paint(painter, rect());
    else if (underMouse())
        AppBoxDecoration{AppInk(colors.softSurface), std::nullopt, 10, 0.8}.paint(painter, rect());
    const QColor ink = selected_ ? colors.accentText : colors.muted;
    if (compact_) {
        AppIcon::paint(painter, rect(), icon_, ink, kIcon);
        return;
    }
    const QRect icon(12, (height() - kIcon) / 2, kIcon, kIcon);
    AppIcon::paint(painter, icon, icon_, ink, kIcon);
    const QFont font = pixelFont(14, selected_ ? QFont::Bold : QFont::Medium);
    painter.setFont(font);
    painter.setPen(selected_ ? colors.accentText : colors.text);
    // `QRect::right()` is the last pixel inside: 12 + 20 - 1 = 31. The label starts at 43 and, in
    // an item 212 wide, gets 161, ending 8 short of the edge.
    const QRect label(icon.right() + 12, 0, width() - icon.right() - 12 - 8, height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(text(), Qt::ElideRight, label.width()));
}
