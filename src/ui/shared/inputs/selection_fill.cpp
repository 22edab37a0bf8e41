/*
 * Keeps a fill level between 0 and 1 that setSelected() sends towards its new end. Each animation
 * step stores the level and repaints the button, whose painting can read it through value() or
 * ink(). The button is also the parent, so this object does not outlive it.
 */
#include "ui/shared/inputs/selection_fill.h"

#include <QVariantAnimation>
#include <QWidget>

SelectionFill::SelectionFill(QWidget* button, int durationMs)
    : QObject(button), button_(button), animation_(new QVariantAnimation(this)) {
    animation_->setDuration(durationMs);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        value_ = value.toDouble();
        button_->update();
    });
}

bool SelectionFill::setSelected(bool selected) {
    if (selected == selected_)
        return false;
    selected_ = selected;
    animation_->stop();
    // A hidden button jumps straight to the end.
    if (!button_->isVisible()) {
        value_ = selected ? 1.0 : 0.0;
        button_->update();
        return true;
    }
    // Starts from the current level, so a change of mind at 0.6 fades back from 0.6 without a
    // jump.
    animation_->setStartValue(value_);
    animation_->setEndValue(selected ? 1.0 : 0.0);
    animation_->start();
    return true;
}

// Blends each channel linearly: 0.2 to 0.8 at half fill gives 0.5. Alpha is not blended; the
// result is opaque.
QColor SelectionFill::ink(const QColor& from, const QColor& to) const {
    const auto channel = [this](float a, float b) {
        return static_cast<float>(a + (b - a) * value_);
    };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()));
}
