/*
 * Draws one sidebar entry by hand on top of QAbstractButton, which supplies the clicks and holds
 * the label as its text. The setters and the enter and leave handlers only change a flag and ask
 * for a repaint; paintEvent then reads the flags together to pick fill, ink, icon and font weight.
 */
#include "ui/shell/sidebar_item.h"

#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QPainter>

namespace {
constexpr int kIconSize = 21;
constexpr int kPadding = 14;
constexpr double kRadius = 12;
}  // namespace

SidebarItem::SidebarItem(const QString& icon, const QString& selectedIcon, const QString& label,
                         QWidget* parent)
    : QAbstractButton(parent), icon_(icon), selectedIcon_(selectedIcon) {
    setText(label);
    // While the column slides open the label is drawn shortened.
    setProperty("elidesText", true);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarItem::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void SidebarItem::setCollapsed(bool collapsed) {
    collapsed_ = collapsed;
    // Collapsed, paintEvent draws the icon alone, so the label moves to the tooltip; expanded, an
    // empty string takes the tooltip away again.
    setToolTip(collapsed ? text() : QString());
    update();
}

QSize SidebarItem::sizeHint() const {
    return {collapsed_ ? kHeight : 200, kHeight};
}

void SidebarItem::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarItem::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SidebarItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset keeps the antialiased edge inside the widget: at a height of 42 the
    // shape runs from 0.5 to 41.5.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (selected_ || hovered_) {
        painter.setPen(Qt::NoPen);
        // Selection wins over hover, so a selected entry looks the same with the pointer on it.
        painter.setBrush(selected_ ? AppTheme::colors().accent : QColor(255, 255, 255, 18));
        painter.drawRoundedRect(area, kRadius, kRadius);
    }
    const QColor ink = selected_ ? QColor(Qt::white) : QColor(255, 255, 255, 190);
    const QString icon = selected_ ? selectedIcon_ : icon_;
    if (collapsed_) {
        AppIcon::paint(painter, rect(), icon, ink, kIconSize);
        return;
    }
    const QRectF iconArea(kPadding, 0, kIconSize, height());
    AppIcon::paint(painter, iconArea, icon, ink, kIconSize);
    QFont font = this->font();
    font.setPixelSize(14);
    font.setWeight(selected_ ? QFont::Bold : QFont::Medium);
    painter.setFont(font);
    painter.setPen(ink);
    // The label starts at 14 + 21 + 12 = 47 and stops 10 before the right edge, so a width of 200
    // leaves it 143 pixels before it is elided.
    const QRect textArea = rect().adjusted(kPadding + kIconSize + 12, 0, -10, 0);
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));
}
