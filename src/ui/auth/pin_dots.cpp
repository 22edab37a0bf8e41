/*
 * Draws the typed-digit dots and animates the one that just changed. setCount records the new
 * number and restarts a 0-to-1 animation; each of its ticks stores progress_ and asks for a
 * repaint, and paintEvent works out each radius from typed_, lastChanged_ and progress_.
 */
#include "ui/auth/pin_dots.h"

#include "ui/shared/theme/app_theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr double kHollowRadius = 6.0;
constexpr double kFilledRadius = 8.0;
constexpr int kGap = 22;
}  // namespace

PinDots::PinDots(QWidget* parent) : QWidget(parent), animation_(new QVariantAnimation(this)) {
    animation_->setDuration(kAnimationMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
    setMinimumHeight(28);
}

void PinDots::setCount(int typed) {
    if (typed == typed_)
        return;
    // The dot that changes state is the last one added or the first one removed: going from 2 to 3
    // and from 3 to 2 both give index 2.
    lastChanged_ = typed > typed_ ? typed - 1 : typed;
    typed_ = typed;
    animation_->stop();
    animation_->start();
    // The size hint widens once more than four digits are typed, so the layout has to ask for it
    // again.
    updateGeometry();
}

QSize PinDots::sizeHint() const { return {shown() * kGap, 28}; }

void PinDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppTheme::color(AppColorRole::accent);
    const QColor hollow = AppTheme::color(AppColorRole::muted);
    const int count = shown();
    // Centres the row on the dot centres: at width 200, four dots span 66, so they start at 67 and
    // end at 133.
    const double startX = (width() - (count - 1) * kGap) / 2.0;
    const double y = height() / 2.0;
    for (int i = 0; i < count; ++i) {
        const bool filled = i < typed_;
        double radius = filled ? kFilledRadius : kHollowRadius;
        if (i == lastChanged_ && progress_ < 1.0) {
            // The changed dot starts from the radius of its former state; halfway, growing or
            // shrinking, it measures 7.
            const double from = filled ? kHollowRadius : kFilledRadius;
            radius = from + (radius - from) * progress_;
        }
        const QPointF centre(startX + i * kGap, y);
        if (filled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(accent);
        } else {
            painter.setPen(QPen(hollow, 1.6));
            painter.setBrush(Qt::NoBrush);
        }
        painter.drawEllipse(centre, radius, radius);
    }
}
