/*
 * Lays cards out in a grid whose cards per row come from a rule passed in by the caller. Both new
 * cards and resizes lead to arrange(), which asks the rule again and moves the cards only when its
 * answer changes.
 */
#include "ui/shared/layout/app_card_grid.h"

#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/grid_rows.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>

AppCardGrid::AppCardGrid(PerRowRule perRowFor, int gap, QWidget* parent)
    : QWidget(parent), perRowFor_(std::move(perRowFor)), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(gap);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

AppCardGrid::PerRowRule AppCardGrid::allInOneRowAbove(int width) {
    return [width](int available, int cards) { return available > width ? cards : 1; };
}

void AppCardGrid::setCards(const QList<QWidget*>& cards) {
    clearLayout(grid_);
    cards_ = cards;
    // Every card takes its share of the row, whatever its texts ask for:
    // they shorten or wrap within it.
    for (QWidget* card : cards_)
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    // No arrangement has 0 cards to a row, so arrange() places the new cards even when the rule
    // gives the same answer as before.
    perRow_ = 0;
    arrange();
}

void AppCardGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void AppCardGrid::arrange() {
    if (cards_.isEmpty())
        return;
    // A rule that answers 0 or less still gets one card to a row.
    const int wanted = std::max(1, perRowFor_(width(), static_cast<int>(cards_.size())));
    if (wanted == perRow_)
        return;
    perRow_ = wanted;
    placeInRows(grid_, cards_, perRow_);
}
