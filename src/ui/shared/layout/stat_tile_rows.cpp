/*
 * Builds a grid widget without a parent, so the caller must place it or delete it.
 */
#include "ui/shared/layout/stat_tile_rows.h"

#include "ui/shared/layout/app_stat_card.h"

#include <QGridLayout>

QWidget* statTileRows(const QList<AppStatCard*>& tiles, int perRow, int gap, const QString& name,
                      const QString& tilePrefix) {
    auto* area = new QWidget;
    area->setObjectName(name);
    // The area may shrink but does not grow taller than its size hint.
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(gap);
    for (int i = 0; i < tiles.size(); ++i) {
        tiles[i]->setObjectName(tilePrefix + QString::number(i));
        // Tile 4 at three per row lands in row 1, column 1; perRow must not be 0.
        grid->addWidget(tiles[i], i / perRow, i % perRow);
    }
    for (int column = 0; column < perRow; ++column)
        grid->setColumnStretch(column, 1);
    return area;
}
