/*
 * Moves widgets to new grid cells when the number per row changes.
 */
#include "ui/shared/layout/grid_rows.h"

#include <QGridLayout>
#include <QWidget>

#include <algorithm>

void placeInRows(QGridLayout* grid, const QList<QWidget*>& widgets, int perRow) {
    // A count of 0 would divide by zero below.
    perRow = std::max(1, perRow);
    for (QWidget* widget : widgets)
        grid->removeWidget(widget);
    // QGridLayout keeps its column count after widgets leave, so old columns would still claim
    // width.
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnStretch(column, 0);
    for (int i = 0; i < widgets.size(); ++i)
        grid->addWidget(widgets.at(i), i / perRow, i % perRow);
    for (int column = 0; column < perRow; ++column)
        grid->setColumnStretch(column, 1);
}
