/*
 * Builds card widgets for the model rows in view and reuses them by item key. Scrolling, resizing
 * and a model reset all end in relayout, which works out the visible rows, takes their cards from
 * cards_ or the factory, places them and drops the rest. A reset alone leaves a kept card's
 * contents as they were, so a change in what cards show needs invalidate.
 */
#include "ui/pos/catalog_grid.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

CatalogGrid::CatalogGrid(QAbstractItemModel* model, int keyRole, CardFactory factory,
                         QWidget* parent)
    : QAbstractScrollArea(parent), model_(model), keyRole_(keyRole), factory_(std::move(factory)) {
    setFrameShape(QFrame::NoFrame);
    // A tap on a card leaves the keyboard where it was (the code box).
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; }"));
    verticalScrollBar()->setSingleStep(40);
    connect(model_, &QAbstractItemModel::modelReset, this, &CatalogGrid::relayout);
}

void CatalogGrid::setDensity(const PosDensity& density) {
    // Densities are compared by id alone, so new sizes under the same id change nothing.
    if (density.id == density_.id)
        return;
    density_ = density;
    invalidate();
}

int CatalogGrid::columnsFor(int width, const PosDensity& density) {
    const int step = density.maxCardWidth + density.spacing;
    if (step <= 0 || width <= 0)
        return 1;
    // With cards up to 200 wide and a gap of 10, a width of 1000 gives 1000 / 210 = 4.76, so 5
    // columns of 192.
    return std::max(1, static_cast<int>(std::ceil(static_cast<double>(width) / step)));
}

int CatalogGrid::columns() const {
    return columnsFor(viewport()->width(), density_);
}

int CatalogGrid::rowHeight() const {
    return density_.cardHeight + density_.spacing;
}

int CatalogGrid::rowCountInGrid() const {
    const int columnCount = columns();
    // Rounds up for a part-filled last row: 11 items in 5 columns give 15 / 5 = 3 rows.
    return (model_->rowCount() + columnCount - 1) / columnCount;
}

void CatalogGrid::invalidate() {
    for (QWidget* card : std::as_const(cards_))
        drop(card);
    cards_.clear();
    relayout();
}

void CatalogGrid::scrollToTop() {
    if (verticalScrollBar()->value() != 0)
        verticalScrollBar()->setValue(0);
}

void CatalogGrid::drop(QWidget* card) {
    // A tap on a card can rebuild the grid from inside the card's own event.
    card->hide();
    card->deleteLater();
}

void CatalogGrid::relayout() {
    const int gridRows = rowCountInGrid();
    const int contentHeight = std::max(0, gridRows * rowHeight() - density_.spacing);
    verticalScrollBar()->setPageStep(viewport()->height());
    // The range comes before the offset is read below, because a shorter list can pull the scroll
    // value back.
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));

    const int columnCount = columns();
    const int gap = density_.spacing;
    const double cardWidth =
        (viewport()->width() - (columnCount - 1) * gap) / static_cast<double>(columnCount);
    const int top = verticalScrollBar()->value();
    const int firstRow = top / std::max(1, rowHeight());
    const int lastRow = std::min(gridRows - 1, (top + viewport()->height()) / std::max(1, rowHeight()));
    const int first = firstRow * columnCount;
    // An empty model makes this -1, so the loop is skipped and the old cards are dropped.
    const int last = std::min(model_->rowCount() - 1, (lastRow + 1) * columnCount - 1);

    QHash<int, QWidget*> kept;
    for (int row = first; row <= last; ++row) {
        const int key = model_->index(row, 0).data(keyRole_).toInt();
        QWidget* card = cards_.take(key);
        if (!card)
            card = factory_(row, viewport());
        kept.insert(key, card);
        const int column = row % columnCount;
        const int x = static_cast<int>(std::round(column * (cardWidth + gap)));
        // Both edges are rounded from the exact position, so widths may differ by a pixel while
        // the gaps stay whole.
        const int right = static_cast<int>(std::round(column * (cardWidth + gap) + cardWidth));
        card->setGeometry(x, (row / columnCount) * rowHeight() - top, right - x,
                          density_.cardHeight);
        card->show();
    }
    // What is still in cards_ was not taken above, so it is out of view.
    for (QWidget* card : std::as_const(cards_))
        drop(card);
    cards_ = std::move(kept);
}

void CatalogGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void CatalogGrid::scrollContentsBy(int, int) {
    relayout();
}

bool CatalogGrid::viewportEvent(QEvent* event) {
    // The cards paint themselves; the viewport has nothing of its own to draw.
    if (event->type() == QEvent::Paint)
        return true;
    return QAbstractScrollArea::viewportEvent(event);
}
