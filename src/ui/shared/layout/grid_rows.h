#pragma once

#include <QList>

class QGridLayout;
class QWidget;

// Lays `widgets` out again in `grid`, `perRow` to a row: the first `perRow`
// columns share the width equally, any column further on gets none.
void placeInRows(QGridLayout* grid, const QList<QWidget*>& widgets, int perRow);

template <typename Widget>
void placeInRows(QGridLayout* grid, const QList<Widget*>& widgets, int perRow) {
    placeInRows(grid, QList<QWidget*>(widgets.cbegin(), widgets.cend()), perRow);
}
