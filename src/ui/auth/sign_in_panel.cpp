/*
 * Paints a diagonal gradient inside a shape with two rounded corners, redone from the current size
 * at each paint.
 */
#include "ui/auth/sign_in_panel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kRadius = 24.0;
}

SignInPanel::SignInPanel(QWidget* parent) : QWidget(parent) {}

void SignInPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rounded on the card's outer (left) corners only.
    QPainterPath path;
    const QRectF area = rect();
    path.moveTo(area.right(), area.top());
    path.lineTo(area.left() + kRadius, area.top());
    // The corner itself is the control point, so the curve leaves the top edge 24 pixels in and
    // meets the left edge 24 pixels down.
    path.quadTo(area.topLeft(), QPointF(area.left(), area.top() + kRadius));
    path.lineTo(area.left(), area.bottom() - kRadius);
    path.quadTo(area.bottomLeft(), QPointF(area.left() + kRadius, area.bottom()));
    path.lineTo(area.right(), area.bottom());
    path.closeSubpath();
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0.0, QColor(0x0B, 0x1D, 0x3A));
    gradient.setColorAt(1.0, QColor(0x31, 0x2E, 0x81));
    painter.fillPath(path, gradient);
}
