/*
 * Joins a check box and its texts into one clickable card. The check box holds the only state: a
 * click on the card toggles it, and its toggled signal repaints the card and then tells the
 * caller. Code that changes the check box directly takes the same path.
 */
#include "ui/shared/inputs/app_check_card.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

constexpr double kOnTint = 0.08;
constexpr double kRadius = 14;

}  // namespace

AppCheckCard::AppCheckCard(const QString& title, const QString& explanation, bool value,
                           std::function<void(bool)> onChanged, QWidget* parent)
    : AppBox(parent), check_(new QCheckBox(this)) {
    setCursor(Qt::PointingHandCursor);
    // Set before the signal is connected, so the starting value is not reported as a change; the
    // showValue call at the end draws it instead.
    check_->setChecked(value);
    auto* row = rowLayout(this, 10, QMargins(14, 12, 14, 12));
    row->addWidget(check_, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(3);
    auto* heading = wrappedLabel(title, {14, 700}, this);
    words->addWidget(heading);
    auto* detail = everyLineLabel(explanation, {12.5, 400, AppColorRole::muted}, this);
    words->addWidget(detail);
    row->addLayout(words, 1);
    connect(check_, &QCheckBox::toggled, this, [this, onChanged = std::move(onChanged)](bool on) {
        showValue();
        if (onChanged)
            onChanged(on);
    });
    showValue();
}

bool AppCheckCard::isChecked() const {
    return check_->isChecked();
}

void AppCheckCard::setInk(AppInk ink) {
    ink_ = ink;
    showValue();
}

void AppCheckCard::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the card leaves the value as it was.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        check_->toggle();
    event->accept();
}

void AppCheckCard::showValue() {
    // Starts from the plain card each time, so switching off needs no undoing of the tint.
    AppBoxDecoration decoration = appCard();
    decoration.radius = kRadius;
    if (check_->isChecked()) {
        decoration.fill = ink_;
        decoration.fillOpacity = kOnTint;
        decoration.border = ink_;
    }
    setDecoration(decoration);
}
