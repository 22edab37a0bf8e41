/*
 * Draws a 270 degree arc that turns with a timer. The static paintArc does the drawing for both
 * the live widget and frame, which renders a single still for a given angle and needs no timer.
 * The timer is tied to the show and hide events, and the angle is kept while hidden, so the ring
 * resumes where it stopped.
 */
#include "ui/shared/feedback/app_progress_ring.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kArcDegrees = 270;
constexpr qreal kFramePixelRatio = 2.0;
}  // namespace

AppProgressRing::AppProgressRing(int size, AppInk ink, QWidget* parent)
    : QWidget(parent), ink_(ink), timer_(new QTimer(this)) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_->setInterval(kStepMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        // At 12 degrees every 30 ms a full turn takes 30 steps, about 900 ms; 348 wraps to 0.
        angle_ = (angle_ + kStepDegrees) % 360;
        update();
    });
}

void AppProgressRing::paintArc(QPainter& painter, const QRectF& area, const QColor& color,
                               int angle) {
    painter.setRenderHint(QPainter::Antialiasing);
    // A ninth of the width, but at least 2: an 18 px ring gets a 2 px pen, a 36 px ring 4. The
    // rectangle is then inset by half the pen, or the stroke would be cut at the edges.
    const double pen = std::max(2.0, area.width() / 9.0);
    QPen arc(color, pen);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Qt counts angles in sixteenths of a degree, counter-clockwise.
    painter.drawArc(area.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), -angle * 16,
                    kArcDegrees * 16);
}

QPixmap AppProgressRing::frame(int size, const QColor& color, int angle) {
    QPixmap pixmap(QSize(size, size) * kFramePixelRatio);
    // Set before the painter opens, so that it works in logical units: size 18 is a 36 by 36
    // pixmap, still drawn as 18 by 18.
    pixmap.setDevicePixelRatio(kFramePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintArc(painter, QRectF(0, 0, size, size), color, angle);
    return pixmap;
}

void AppProgressRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintArc(painter, QRectF(rect()), ink_.color(), angle_);
}

void AppProgressRing::showEvent(QShowEvent* event) {
    timer_->start();
    QWidget::showEvent(event);
}

void AppProgressRing::hideEvent(QHideEvent* event) {
    timer_->stop();
    QWidget::hideEvent(event);
}
