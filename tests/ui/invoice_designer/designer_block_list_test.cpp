/*
 * Exercises the block list with real mouse events, clicking the switches and dragging rows by
 * their handles. The fixture shows the list at a fixed size so that widget positions can be used
 * as targets, and its two callbacks append to moves and toggles, which the tests compare with the
 * reports they expect. Each test calls setBlocks first, since the rows that row() and drag() index
 * come from there.
 */
#include "ui/invoice_designer/designer_block_list.h"
#include "ui/invoice_designer/designer_block_row.h"
#include "ui/shared/inputs/app_switch_row.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class DesignerBlockListTest : public ::testing::Test {
protected:
    DesignerBlockListTest()
        : list([this](int from, int to) { moves << qMakePair(from, to); },
               [this](int id, bool shown) { toggles << qMakePair(id, shown); }) {
        list.resize(400, 600);
        list.show();
    }

    DesignerBlockRow* row(int index) const {
        return static_cast<DesignerBlockRow*>(list.rows().at(index).widget);
    }

    // Drags the row at `from` by its handle and drops it on the top edge of
    // the row at `onto`.
    void drag(int from, int onto) {
        QWidget* handle = list.rows().at(from).handle;
        // QTest takes positions in the handle's own coordinates, so the drop point goes through
        // global ones and may lie outside the handle.
        const QPoint target = handle->mapFromGlobal(row(onto)->mapToGlobal(QPoint(10, 1)));
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, target);
    }

    QList<QPair<int, int>> moves;
    QList<QPair<int, bool>> toggles;
    // Declared after moves and toggles, so the lists its callbacks write to outlive it.
    DesignerBlockList list;
    const QList<DesignerBlockList::Block> blocks = {
        {7, QStringLiteral("Encabezado"), QStringLiteral("Nombre"), QStringLiteral("Obligatorio"),
         true},
        {3, QStringLiteral("Cliente"), QStringLiteral("Nombre y RTN"), QString(), true},
        {5, QStringLiteral("Pago"), QStringLiteral("Con qué pagó"), QString(), false},
    };
};

}  // namespace

TEST_F(DesignerBlockListTest, LockedRowsHaveNoSwitchAndSwitchesReportTheirBlock) {
    list.setBlocks(blocks);
    ASSERT_EQ(list.rows().size(), 3);
    EXPECT_EQ(row(0)->toggle(), nullptr);
    ASSERT_NE(row(1)->toggle(), nullptr);
    EXPECT_TRUE(row(1)->toggle()->isChecked());
    EXPECT_FALSE(row(2)->toggle()->isChecked());
    QTest::mouseClick(row(2)->toggle(), Qt::LeftButton);
    QTest::mouseClick(row(1)->toggle(), Qt::LeftButton);
    // Reports carry the block's id, not its row: row 2 is block 5.
    EXPECT_EQ(toggles, (QList<QPair<int, bool>>{{5, true}, {3, false}}));
}

TEST_F(DesignerBlockListTest, RowsAreRebuiltOnlyWhenWhatTheyShowChanges) {
    list.setBlocks(blocks);
    QWidget* first = list.rows().first().widget;
    list.setBlocks(blocks);
    EXPECT_EQ(list.rows().first().widget, first);
    QList<DesignerBlockList::Block> hidden = blocks;
    hidden[1].shown = false;
    list.setBlocks(hidden);
    // Only the second block changed, yet the first row is a new widget too.
    EXPECT_NE(list.rows().first().widget, first);
    EXPECT_FALSE(row(1)->toggle()->isChecked());
}

TEST_F(DesignerBlockListTest, ADropReportsTheBlocksNewPlace) {
    list.setBlocks(blocks);
    QTest::qWait(20);
    drag(2, 0);
    list.setBlocks(blocks);
    drag(0, 2);
    // The second drop is above row 2; with row 0 taken out, that place is index 1.
    EXPECT_EQ(moves, (QList<QPair<int, int>>{{2, 0}, {0, 1}}));
}
