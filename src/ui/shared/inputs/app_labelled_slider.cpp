/*
 * Maps the whole-number positions of a QSlider onto a range of doubles. A move of the slider goes
 * through valueAt to the label and then to onChanged; setValue goes the other way and reports
 * nothing. The label stays empty until one of the two has run.
 */
#include "ui/shared/inputs/app_labelled_slider.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kContinuousTicks = 1000;

}  // namespace

AppLabelledSlider::AppLabelledSlider(const QString& title, double minimum, double maximum,
                                     int steps, ValueText valueText,
                                     std::function<void(double)> onChanged, QWidget* parent)
    : QWidget(parent),
      minimum_(minimum),
      maximum_(maximum),
      valueText_(std::move(valueText)),
      slider_(new QSlider(Qt::Horizontal, this)),
      value_(new AppLabel(QString(), {13, 700, AppColorRole::accent}, this)) {
    slider_->setRange(0, steps > 0 ? steps : kContinuousTicks);
    auto* header = new QHBoxLayout;
    header->addWidget(new AppLabel(title, {13, 600}), 1);
    header->addWidget(value_);
    auto* column = columnLayout(this, 2);
    column->addLayout(header);
    column->addWidget(slider_);
    connect(slider_, &QSlider::valueChanged, this, [this, onChanged](int position) {
        const double value = valueAt(position);
        value_->setText(valueText_(value));
        onChanged(value);
    });
}

// The arithmetic is in doubles from the left, so nothing is cut off: from 0 to 10 in 20 steps,
// position 5 gives 10 * 5 / 20 = 2.5.
double AppLabelledSlider::valueAt(int position) const {
    return minimum_ + (maximum_ - minimum_) * position / slider_->maximum();
}

// The slider gets the clamped value, the label the one passed in: on a continuous range of 0 to
// 50, 60 sets position 1000 while the text is that of 60. Without the blocker, onChanged would
// run.
void AppLabelledSlider::setValue(double value) {
    const double clamped = std::clamp(value, minimum_, maximum_);
    const QSignalBlocker quiet(slider_);
    slider_->setValue(static_cast<int>(
        std::lround((clamped - minimum_) / (maximum_ - minimum_) * slider_->maximum())));
    value_->setText(valueText_(value));
}

QString AppLabelledSlider::valueText() const {
    return value_->text();
}
