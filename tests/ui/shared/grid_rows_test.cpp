#include "ui/shared/layout/grid_rows.h"
#include "kit_fixture.h"

#include <QGridLayout>
#include <QWidget>

namespace {

using GridRowsTest = KitTest;

struct Cell {
    int row;
    int column;
};

Cell cellOf(QGridLayout* grid, QWidget* widget) {
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
    return {row, column};
}

// A grid that had four to a row and now has fewer must not keep the
// stretch of the columns it no longer uses: they would take width empty.
TEST_F(GridRowsTest, FewerToARowLeavesNoStretchOnTheColumnsLeftOver) {
    QWidget area;
    auto* grid = new QGridLayout(&area);
    QList<QWidget*> tiles;
    for (int i = 0; i < 4; ++i)
        tiles << new QWidget(&area);

    placeInRows(grid, tiles, 4);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(grid->columnStretch(column), 1) << column;

    placeInRows(grid, tiles, 2);
    EXPECT_EQ(grid->columnStretch(0), 1);
    EXPECT_EQ(grid->columnStretch(1), 1);
    EXPECT_EQ(grid->columnStretch(2), 0);
    EXPECT_EQ(grid->columnStretch(3), 0);
    const Cell last = cellOf(grid, tiles.at(3));
    EXPECT_EQ(last.row, 1);
    EXPECT_EQ(last.column, 1);
    EXPECT_EQ(grid->count(), 4);

    placeInRows(grid, tiles, 1);
    EXPECT_EQ(grid->columnStretch(0), 1);
    EXPECT_EQ(grid->columnStretch(1), 0);
    EXPECT_EQ(cellOf(grid, tiles.at(3)).row, 3);
    EXPECT_EQ(cellOf(grid, tiles.at(3)).column, 0);
}

}  // namespace
