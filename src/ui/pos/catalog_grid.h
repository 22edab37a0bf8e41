#pragma once

#include "ui/pos/pos_density.h"

#include <QAbstractScrollArea>
#include <QHash>

#include <functional>

class QAbstractItemModel;

// A scrolling grid of cards over a list model that builds only the cards in
// view: a catalogue of a hundred thousand products costs a screenful of
// widgets. Cards are as high as the density says and share the width equally.
// A card is kept while its item stays in view, also across a new filter (the
// model's `keyRole` names the item); `invalidate` builds every card again.
class CatalogGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Builds the card of a row, parented to `parent`.
    using CardFactory = std::function<QWidget*(int row, QWidget* parent)>;

    CatalogGrid(QAbstractItemModel* model, int keyRole, CardFactory factory,
                QWidget* parent = nullptr);

    void setDensity(const PosDensity& density);
    // The width the cards get, divided by the widest card plus its gap, rounded up.
    static int columnsFor(int width, const PosDensity& density);
    int columns() const;
    // Cards are built again where the grid stands; a new filter starts at the top.
    void scrollToTop();
    // What the cards show changed: they are built again where the grid stands.
    void invalidate();
    // The cards built right now, by item key.
    const QHash<int, QWidget*>& cards() const { return cards_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    static void drop(QWidget* card);
    void relayout();
    int rowHeight() const;
    int rowCountInGrid() const;

    QAbstractItemModel* model_;
    int keyRole_;
    CardFactory factory_;
    PosDensity density_;
    QHash<int, QWidget*> cards_;
};
