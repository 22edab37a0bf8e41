/*
 * A small icon button that draws itself through the static paintTile(), so list delegates can
 * paint the same tile without creating a widget.
 */
#include "ui/shared/buttons/app_row_action.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/theme/app_icon.h"

#include <QPainter>

AppRowAction::AppRowAction(const QString& icon, const QString& tooltip, AppInk ink,
                           std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), ink_(ink) {
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSize, kSize);
    // Tab reaches the button, but a click on it leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // Without an action nothing is connected, though the button stays enabled.
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [this, onTap] { guarded(this, onTap); });
}

void AppRowAction::paintTile(QPainter& painter, const QRect& area, const QString& icon, AppInk ink,
                             bool hovered) {
    const AppBoxDecoration tile{ink, std::nullopt, 9, hovered ? 0.2 : 0.11};
    tile.paint(painter, area);
    AppIcon::paint(painter, area, icon, ink.color(), 16);
}

void AppRowAction::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // isDown() also covers a press from the keyboard, when the mouse may be elsewhere.
    paintTile(painter, rect(), icon_, ink_, underMouse() || isDown());
}
