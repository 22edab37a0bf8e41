/*
 * Paints a rounded box from a fill, an optional border and their opacities, and restores the
 * painter's state afterwards.
 */
#include "ui/shared/layout/app_box_decoration.h"

#include <QPainter>
#include <QPainterPath>

void AppBoxDecoration::paint(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-px pen is centred on its path, so the half-pixel inset keeps the border within the area.
    const QRectF box = border ? area.adjusted(0.5, 0.5, -0.5, -0.5) : area;
    painter.setPen(border ? QPen(AppTheme::tint(border->color(), borderOpacity), 1) : Qt::NoPen);
    painter.setBrush(AppTheme::tint(fill.color(), fillOpacity));
    painter.drawRoundedRect(box, radius, radius);
    painter.restore();
}

AppBoxDecoration appCard() {
    return {};
}
