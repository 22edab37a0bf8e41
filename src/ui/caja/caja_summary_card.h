#pragma once

#include "ui/shared/app_box.h"

#include <QList>

class CajaPage;
class CajaStatTile;
class QGridLayout;

// "Resumen de caja": the open register's figures since its opening, the card
// and transfer takings that stay out of the drawer, and the two manual
// movements. In blind mode it shows counts instead of amounts.
class CajaSummaryCard : public AppBox {
    Q_OBJECT
public:
    explicit CajaSummaryCard(CajaPage& page, QWidget* parent = nullptr);

    // Tiles per row for the width the card's content has.
    static int columnsFor(int contentWidth);

    const QList<CajaStatTile*>& tiles() const { return tiles_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();

    QList<CajaStatTile*> tiles_;
    QGridLayout* grid_;
    int columns_ = 0;
};
