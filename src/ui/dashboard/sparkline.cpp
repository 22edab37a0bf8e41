/*
 * Paints a small trend line as a passive backdrop: on each repaint the stored values go through
 * SparklineGeometry for the current size, then the faded area is filled first and the stroke drawn
 * over it.
 */
#include "ui/dashboard/sparkline.h"

#include "ui/dashboard/sparkline_geometry.h"

#include <QLinearGradient>
#include <QPainter>

#include <utility>

namespace {

constexpr double kFillTop = 0.34;

}  // namespace

Sparkline::Sparkline(QList<double> values, const QColor& color, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), color_(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Sparkline::paintEvent(QPaintEvent*) {
    const QList<QPointF> points = SparklineGeometry::points(values_, width(), height());
    // Fewer than two values or an empty box give no points, and then the widget stays blank.
    if (points.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height());
    QColor top = color_;
    top.setAlphaF(kFillTop);
    QColor bottom = color_;
    bottom.setAlphaF(0);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.fillPath(SparklineGeometry::area(points, width(), height()), fill);
    painter.setPen(QPen(color_, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(SparklineGeometry::line(points));
}
