/*
 * Paints the background in layers, each filled over the whole area: a vertical gradient in fixed
 * blues, two glows in the theme's accent and two faint diagonal bands. The accent is read at every
 * paint.
 */
#include "ui/shared/layout/sidebar_backdrop.h"

#include "ui/shared/theme/app_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

SidebarBackdrop::SidebarBackdrop(QWidget* parent) : QWidget(parent) {
    // Qt then skips clearing the background, which holds because the first fill is opaque and
    // covers the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SidebarBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();

    QLinearGradient base(area.topLeft(), area.bottomLeft());
    base.setColorAt(0.0, QColor(0x08, 0x10, 0x31));
    base.setColorAt(0.46, QColor(0x10, 0x23, 0x52));
    base.setColorAt(1.0, QColor(0x07, 0x0D, 0x26));
    painter.fillRect(area, base);

    const QColor accent = AppTheme::colors().accent;
    const auto glow = [&](QPointF centre, double radius, int alpha) {
        QRadialGradient gradient(centre, radius);
        QColor inner = accent;
        inner.setAlpha(alpha);
        QColor outer = accent;
        outer.setAlpha(0);
        gradient.setColorAt(0.0, inner);
        // Past the radius the last stop carries on, so the fill adds nothing there.
        gradient.setColorAt(1.0, outer);
        painter.fillRect(area, gradient);
    };
    // The longer side sets the radii: at 240 x 800 the first glow sits at (24, 64) with radius
    // 440.
    const double size = std::max(area.width(), area.height());
    glow({area.width() * 0.1, area.height() * 0.08}, size * 0.55, 70);
    glow({area.width() * 0.95, area.height() * 0.92}, size * 0.5, 55);

    // Two faint diagonal light bands from bottom left to top right.
    painter.setPen(Qt::NoPen);
    for (const double offset : {0.35, 0.7}) {
        QLinearGradient band(area.bottomLeft(), area.topRight());
        band.setColorAt(std::max(0.0, offset - 0.08), QColor(255, 255, 255, 0));
        band.setColorAt(offset, QColor(255, 255, 255, 10));
        band.setColorAt(std::min(1.0, offset + 0.08), QColor(255, 255, 255, 0));
        painter.fillRect(area, band);
    }
}
