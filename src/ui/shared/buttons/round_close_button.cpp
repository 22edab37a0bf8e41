/*
 * Paints a circular close button by hand, reading the theme's colours at every paint; what a click
 * does is left to whoever connects to clicked().
 */
#include "ui/shared/buttons/round_close_button.h"

#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QPainter>

RoundCloseButton::RoundCloseButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Cerrar"));
    setAccessibleName(QStringLiteral("Cerrar"));
    setFocusPolicy(Qt::TabFocus);
}

void RoundCloseButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const AppColors& colors = AppTheme::colors();
    // The hover state is not stored but asked for at each paint.
    painter.setBrush(underMouse() ? colors.line : colors.softSurface);
    painter.drawEllipse(rect());
    AppIcon::paint(painter, rect(), QStringLiteral("close"), colors.muted, 18);
}
