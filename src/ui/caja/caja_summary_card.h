#pragma once

#include "data/models/register_summary.h"
#include "ui/caja/caja_page_state.h"
#include "ui/shared/layout/app_box.h"

#include <QList>

class CajaStatTile;
class QBoxLayout;
class QGridLayout;

// "Resumen de caja": the open register's figures since its opening, the card
// and transfer takings that stay out of the drawer, and the two manual
// movements. The cash handed back for returns has a tile of its own, shown
// once there is some. In blind mode it shows counts instead of amounts.
class CajaSummaryCard : public AppBox {
    Q_OBJECT
public:
    // The counts of the movements go beside their amounts, or alone in blind mode.
    CajaSummaryCard(const RegisterSummary& summary, const MovementCounts& counts, bool blind,
                    QWidget* parent = nullptr);

    // Tiles per row for the width the card's content has: all of them in
    // one row when it is wide.
    static int columnsFor(int contentWidth, int tiles = 5);

    const QList<CajaStatTile*>& tiles() const { return tiles_; }

Q_SIGNALS:
    // "Registrar gasto" or "Otro ingreso": the type of cash movement to record.
    void movementRequested(const QString& type);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();
    void placeButtons();

    QList<CajaStatTile*> tiles_;
    QGridLayout* grid_;
    // The two movement buttons, side by side or, on a phone, one under the other.
    QBoxLayout* buttons_;
    int columns_ = 0;
};
