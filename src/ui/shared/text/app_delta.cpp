/*
 * Shows a signed percentage as an arrow and a whole number, followed by a caption. The sign of the
 * percent given at construction picks both the arrow and the colour. On a resize the widget
 * compares its width with what figure and caption need side by side, and turns the layout between
 * a row and a column.
 */
#include "ui/shared/text/app_delta.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QResizeEvent>

#include <cmath>

AppDelta::AppDelta(double percent, const QString& caption, QWidget* parent)
    : QWidget(parent), percent_(percent) {
    const AppInk ink = isRise() ? AppColorRole::success : AppColorRole::danger;
    column_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(4);
    figure_ = new QWidget(this);
    auto* row = rowLayout(figure_, 4);
    row->addWidget(new AppIconLabel(arrowIcon(), ink, 13, figure_));
    auto* number = new AppLabel(percentText(), {12, 800, ink}, figure_);
    number->setObjectName(QStringLiteral("deltaNumber"));
    row->addWidget(number);
    column_->addWidget(figure_);
    caption_ = new AppLabel(caption, {12, 400, AppColorRole::muted}, this);
    caption_->setMaxLines(1);
    column_->addWidget(caption_, 1);
}

void AppDelta::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The caption is measured by its full text, because the text it shows may already be shortened
    // and would then seem to fit.
    const int beside = figure_->sizeHint().width() + column_->spacing() +
                       caption_->fontMetrics().horizontalAdvance(caption_->fullText()) + 1;
    const QBoxLayout::Direction direction =
        width() < beside ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (column_->direction() != direction)
        column_->setDirection(direction);
}

QString AppDelta::percentText() const {
    // The sign is dropped because the arrow carries it: -12.6 reads "13%".
    return QString::number(std::llround(std::abs(percent_))) + QLatin1Char('%');
}

QString AppDelta::arrowIcon() const {
    return isRise() ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward");
}
