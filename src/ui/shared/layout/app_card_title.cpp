/*
 * Builds a card heading with two rows: the tile and title on top, and a second one for trailing
 * controls that do not fit beside them. Each resize compares the new width with what a single line
 * needs and moves the controls only when the answer changes.
 */
#include "ui/shared/layout/app_card_title.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kGap = 12;
constexpr int kTile = 36;

}  // namespace

AppCardTitle::AppCardTitle(const QString& icon, const QString& title, AppInk ink,
                           QList<QWidget*> trailing, QWidget* parent)
    : QWidget(parent), trailing_(std::move(trailing)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = columnLayout(this, 8);
    top_ = new QHBoxLayout;
    top_->setSpacing(kGap);
    top_->addWidget(new AppIconTile(icon, ink, {kTile, 20, 11, 0.14}, this));
    title_ = new AppLabel(title, {16, 800}, this);
    title_->setMaxLines(1);
    top_->addWidget(title_, 1);
    column->addLayout(top_);
    bottom_ = new QHBoxLayout;
    bottom_->setSpacing(kGap);
    // Pushes the controls to the right when they are on this row.
    bottom_->addStretch();
    column->addLayout(bottom_);
    for (QWidget* widget : std::as_const(trailing_)) {
        widget->setParent(this);
        top_->addWidget(widget);
    }
}

// Measures the full title, not the shortened one on screen, so the result does not depend on where
// the controls are now. A title of 120 and one control of 80 need 36 + 12 + 120 + 1 + 12 + 80 =
// 261.
int AppCardTitle::oneLineWidth() const {
    int width = kTile + kGap + title_->fontMetrics().horizontalAdvance(title_->fullText()) + 1;
    for (const QWidget* widget : trailing_)
        width += kGap + widget->sizeHint().width();
    return width;
}

void AppCardTitle::placeTrailing(bool below) {
    below_ = below;
    for (QWidget* widget : std::as_const(trailing_)) {
        // Taking the widget out of both rows saves checking which one holds it; adding them back
        // one by one keeps their order.
        top_->removeWidget(widget);
        bottom_->removeWidget(widget);
        (below ? bottom_ : top_)->addWidget(widget);
    }
}

void AppCardTitle::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool below = !trailing_.isEmpty() && event->size().width() < oneLineWidth();
    if (below != below_)
        placeTrailing(below);
}
