#include "tables_fixture.h"

#include "core/module_notifiers.h"
#include "support/ui_helpers.h"
#include "ui/pos/pos_screen.h"
#include "ui/pos/pos_screen_state.h"
#include "ui/tables/tables_page.h"

#include <QStackedWidget>
#include <QTest>

// The tables page and the real selling screen side by side, as the shell
// keeps them: a tap on a free table starts that table's order there.
TEST_F(TablesTest, AFreeTableTappedStartsItsOrderOnTheSellingScreen) {
    openRegister();
    const qint64 mesa3 = addTable("Mesa 3");
    addTable("Mesa 4");
    auto* stack = new QStackedWidget;
    auto* pos = new PosScreen;
    page = new TablesPage([&](const QString& label) {
        if (label == "POS")
            stack->setCurrentWidget(pos);
    });
    stack->addWidget(page);
    stack->addWidget(pos);
    stack->setCurrentWidget(page);
    showHost(stack, 1366, 768);
    ASSERT_TRUE(waitUntil([this] { return !page->loading(); }));
    settleLayouts();

    tap("Mesa 3");
    settleLayouts();
    EXPECT_EQ(stack->currentWidget(), pos);
    EXPECT_EQ(pos->state().heldName(), "Mesa 3");
    EXPECT_EQ(pos->state().pendingTableId(), mesa3);
    EXPECT_FALSE(kNewOrderName().value()) << "the screen took the name";
    EXPECT_FALSE(kPendingTableId().value()) << "and the table";
}
