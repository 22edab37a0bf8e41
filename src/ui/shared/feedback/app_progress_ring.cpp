#include "ui/shared/feedback/app_progress_ring.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kStepMs = 30;
constexpr int kStepDegrees = 12;
constexpr int kArcDegrees = 270;
}  // namespace

AppProgressRing::AppProgressRing(int size, AppInk ink, QWidget* parent)
    : QWidget(parent), ink_(ink), timer_(new QTimer(this)) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_->setInterval(kStepMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + kStepDegrees) % 360;
        update();
    });
}

void AppProgressRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pen = std::max(2.0, width() / 9.0);
    QPen arc(ink_.color(), pen);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    const QRectF area = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    // Qt counts angles in sixteenths of a degree, counter-clockwise.
    painter.drawArc(area, -angle_ * 16, kArcDegrees * 16);
}

void AppProgressRing::showEvent(QShowEvent* event) {
    timer_->start();
    QWidget::showEvent(event);
}

void AppProgressRing::hideEvent(QHideEvent* event) {
    timer_->stop();
    QWidget::hideEvent(event);
}
