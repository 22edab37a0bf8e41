/*
 * Plays a waiter moving between the tables page and the selling screen by clicks and keys, and
 * checks the outcome in the selling session, the table states and what a fake printer receives. A
 * tap on a table passes the order's name and table, or the held order to open, through
 * kNewOrderName, kPendingTableId and kOpenHeldOrder, and the selling screen empties them as it
 * takes them. Holding the order there writes it to the table, and the floor shows it once
 * page->load() has finished. Each answer to a dialog is registered before the click that opens it.
 */
#include "tables_fixture.h"

#include "auth/auth_service.h"
#include "core/module_notifiers.h"
#include "core/money.h"
#include "data/settings/print_settings.h"
#include "printing/printer_service.h"
#include "selling/selling_session.h"
#include "support/fake_printer.h"
#include "support/ui_helpers.h"
#include "ui/pos/catalog_grid.h"
#include "ui/pos/hold_order_dialog.h"
#include "ui/pos/pos_cart_panel.h"
#include "ui/pos/pos_screen.h"
#include "ui/pos/product_card.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"
#include "ui/shell/home_shell.h"
#include "ui/tables/table_card.h"
#include "ui/tables/tables_page.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

// The tables page and the real selling screen side by side, as the shell
// keeps them: a tap on a free table starts that table's order there, the order
// held on the screen seats the table, a tap on it brings its lines back, and
// freeing it leaves a trace.
TEST_F(TablesTest, ATablesOrderGoesBetweenTheRoomAndTheSellingScreen) {
    openRegister();
    addProduct("SOPA", "Sopa de res", 95);
    const qint64 mesa3 = addTable("Mesa 3");
    addTable("Mesa 4");
    const auto [stack, pos] = showRoomAndCounter();

    // Mesa 3 has no order yet, so this tap starts one: the selling screen comes forward with the
    // table's name and id, and the cart is still empty.
    tap("Mesa 3");
    settleLayouts();
    EXPECT_EQ(stack->currentWidget(), pos);
    EXPECT_EQ(pos->session().held().name(), "Mesa 3");
    EXPECT_EQ(pos->session().held().pendingTableId(), mesa3);
    // These values outlive the hand-over, so the screen has to empty them; one left set would
    // still name Mesa 3 to whoever reads it next.
    EXPECT_FALSE(kNewOrderName().value()) << "the screen took the name";
    EXPECT_FALSE(kPendingTableId().value()) << "and the table";

    // The grid hands out plain widgets, so each is cast and the null ones are skipped. The assert
    // below guards the click, which needs the card's width.
    ProductCard* soup = nullptr;
    for (QWidget* card : pos->grid()->cards())
        if (auto* found = qobject_cast<ProductCard*>(card);
            found && found->product().code == "SOPA")
            soup = found;
    ASSERT_TRUE(soup);
    // The point is mid-width and 30 px below the card's top edge; without one, QTest would click
    // the centre.
    QTest::mouseClick(soup, Qt::LeftButton, {}, QPoint(soup->width() / 2, 30));
    ASSERT_EQ(pos->session().cart().lines().size(), 1);
    // The checks right after the save button already expect an empty cart, so the dialog must be
    // answered while that click is still running.
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* hold = dynamic_cast<HoldOrderDialog*>(overlay);
        ASSERT_TRUE(hold);
        // The dialog offers the table's name by itself, and Return accepts it unchanged.
        EXPECT_EQ(hold->nameField()->text(), "Mesa 3");
        QTest::keyClick(hold->nameField(), Qt::Key_Return);
    });
    QTest::mouseClick(pos->cartPanel()->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(pos->session().cart().lines().isEmpty());
    EXPECT_FALSE(pos->session().held().pendingTableId()) << "the table took the order";

    // The order was held while the selling screen was in front. The list is read again and waited
    // for, because load() returns before the tables are there.
    stack->setCurrentWidget(page);
    page->load();
    ASSERT_TRUE(waitUntil([this] { return !page->loading(); }));
    settleLayouts();
    ASSERT_TRUE(stateOf("Mesa 3").orderId);
    EXPECT_EQ(visibleChild<AppLabel>(card("Mesa 3"), "total")->fullText(), Money::format(95));

    // The same gesture now takes the other path: Mesa 3 has an order, so its one soup comes back
    // into the cart instead of a new order starting.
    tap("Mesa 3");
    settleLayouts();
    EXPECT_EQ(stack->currentWidget(), pos);
    ASSERT_EQ(pos->session().cart().lines().size(), 1);
    EXPECT_EQ(pos->session().cart().lines().first().product.code, "SOPA");
    // The session has to be editing the very order the table points to, not a copy of its lines.
    EXPECT_EQ(pos->session().held().editingId(), stateOf("Mesa 3").orderId);
    EXPECT_FALSE(kOpenHeldOrder().value());

    stack->setCurrentWidget(page);
    // Freeing a table that has an order asks first; "Eliminar" is the button that confirms it.
    whenDialogOpens([](AppModalOverlay* dialog) {
        QTest::mouseClick(buttonWithText(dialog, "Eliminar"), Qt::LeftButton);
    });
    press("Mesa 3", "Liberar");
    settleLayouts();
    EXPECT_FALSE(stateOf("Mesa 3").orderId);
    // Nothing was charged, so the only trace is this entry: the table, the 95.00 that was on it
    // and the user who freed it.
    EXPECT_EQ(lastActivity("sale_void"), "Liberó Mesa 3 sin cobrar (pedido de 95.00) @" +
                                             AuthService::instance().currentUser()->name);
}

// In the program's shell, where the selling screen is built only when first
// shown: a tap on a table builds it and it takes the table or its order.
TEST_F(TablesTest, TheShellHandsATableToASellingScreenNeverShownBefore) {
    openRegister();
    const qint64 soup = addProduct("SOPA", "Sopa de res", 95);
    const qint64 mesa3 = addTable("Mesa 3");
    const qint64 mesa4 = addTable("Mesa 4");
    // Mesa 4 starts out occupied: one line of two soups at 95.
    seat(mesa4, "Mesa 4", {line(soup, "Sopa de res", 2, 95)});
    // What the selling screen must hold after the tap. pendingTable is the id still waiting for an
    // order, and is empty when the table already has one.
    struct Case {
        QString table;
        QString name;
        std::optional<qint64> pendingTable;
        qsizetype lines;
    };
    // Free Mesa 3 gives its own id and 0 lines. Mesa 4 leaves nothing pending and gives 1 line,
    // since lines are counted and not the 2 units in it.
    const QList<Case> cases{{"Mesa 3", "Mesa 3", mesa3, 0}, {"Mesa 4", "Mesa 4", std::nullopt, 1}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.table.toStdString());
        // Each case needs its own shell: after the first tap the selling screen exists, and the
        // second case would no longer test its first showing.
        auto* shell = new HomeShell([] {});
        const std::unique_ptr<QMainWindow> window(showInMainWindow(shell, 1366, 768));
        shell->goTo("Mesas");
        // The fixture's page is pointed at the shell's own, so that the waits and taps below work
        // on the window of this pass.
        page = qobject_cast<TablesPage*>(shell->pageOf("Mesas"));
        ASSERT_TRUE(page);
        ASSERT_TRUE(waitUntil([this] { return !page->loading(); }));
        // A null page proves that the selling screen has not been built yet, which is the whole
        // condition of this test.
        ASSERT_FALSE(shell->pageOf("POS"));

        tap(entry.table);
        auto* pos = qobject_cast<PosScreen*>(shell->pageOf("POS"));
        ASSERT_TRUE(pos);
        EXPECT_EQ(shell->stack()->currentWidget(), pos);
        // The new screen reads its data after the tap returns; the lines of Mesa 4 can be counted
        // only once that is over.
        ASSERT_TRUE(waitUntil([&] { return !pos->session().loading(); }));
        settleLayouts();
        EXPECT_EQ(pos->session().held().name(), entry.name);
        EXPECT_EQ(pos->session().held().pendingTableId(), entry.pendingTable);
        EXPECT_EQ(pos->session().cart().lines().size(), entry.lines);
        EXPECT_FALSE(kNewOrderName().value());
        EXPECT_FALSE(kOpenHeldOrder().value());
    }
}

// The order held with "Mandar la comanda" is a round like one sent with
// "Comanda": its lines print once and leave nothing unsent on the floor; a
// later "Comanda" prints only what was added since.
TEST_F(TablesTest, AComandaSentWithTheHoldIsNotSentAgainFromTheFloor) {
    openRegister();
    PrintSettings::load();
    // With no kitchen printer set, comandas go to the receipt printer, which the next lines point
    // at the fake one.
    ASSERT_TRUE(PrintSettings::printerKitchen.isEmpty()) << "the kitchen's is the receipt printer";
    FakePrinter kitchen;
    useNetworkPrinter(kitchen.port());
    addProduct("SOPA", "Sopa de res", 95);
    addProduct("TAJ", "Tajadas", 40);
    addTable("Mesa 3");
    const auto [stack, pos] = showRoomAndCounter();
    const auto tapProduct = [pos](const QString& code) {
        for (QWidget* card : pos->grid()->cards())
            if (auto* found = qobject_cast<ProductCard*>(card);
                found && found->product().code == code)
                QTest::mouseClick(found, Qt::LeftButton, {}, QPoint(found->width() / 2, 30));
    };
    // A click on the tile flips it, so it is pressed only when it differs from what is wanted;
    // pressing it regardless would turn off a ticket that was already on.
    const auto holdWithTicket = [pos](bool ticket) {
        whenDialogOpens([ticket](AppModalOverlay* overlay) {
            auto* hold = dynamic_cast<HoldOrderDialog*>(overlay);
            ASSERT_TRUE(hold);
            if (hold->sendTicket() != ticket)
                QTest::mouseClick(hold->ticketTile(), Qt::LeftButton);
            EXPECT_EQ(hold->sendTicket(), ticket);
            QTest::keyClick(hold->nameField(), Qt::Key_Return);
        });
        QTest::mouseClick(pos->cartPanel()->saveButton(), Qt::LeftButton);
    };
    const auto backToTheFloor = [&] {
        stack->setCurrentWidget(page);
        page->load();
        ASSERT_TRUE(waitUntil([this] { return !page->loading(); }));
        settleLayouts();
    };
    // The floor's own count of unsent lines, read from the card as the user sees it.
    const auto unsentShown = [this] {
        return visibleChild<AppStatCard>(page, "stat:1")->findChild<AppFitText*>()->text();
    };

    // First round: the soup is held and printed in one step.
    tap("Mesa 3");
    tapProduct("SOPA");
    holdWithTicket(true);
    // The ticket travels over a socket, so the job is waited for before its text is read.
    ASSERT_TRUE(kitchen.waitForJobs(1));
    EXPECT_TRUE(kitchen.jobs.first().contains("1 x Sopa de res"));
    backToTheFloor();
    EXPECT_EQ(stateOf("Mesa 3").pendientes, 0);
    EXPECT_EQ(unsentShown(), "0");
    EXPECT_EQ(cardButton("Mesa 3", "Comanda"), nullptr) << "nothing left to send";

    // Second round: Tajadas joins the soup but is held without a ticket, so exactly 1 of the two
    // lines is unsent.
    tap("Mesa 3");
    tapProduct("TAJ");
    holdWithTicket(false);
    backToTheFloor();
    EXPECT_EQ(unsentShown(), "1");
    // The round's dialog may open after press() has returned, so a flag records it and is waited
    // for further down.
    bool roundShown = false;
    whenDialogOpens([&](AppModalOverlay* dialog) {
        roundShown = true;
        dialog->reject();
    });
    press("Mesa 3", "Comanda");
    ASSERT_TRUE(kitchen.waitForJobs(2));
    EXPECT_TRUE(waitUntil([&] { return roundShown; }));
    EXPECT_TRUE(kitchen.jobs.last().contains("1 x Tajadas"));
    // The number proves that the ticket sent with the hold counted as round 1.
    EXPECT_TRUE(kitchen.jobs.last().contains("RONDA 2"));
    EXPECT_FALSE(kitchen.jobs.last().contains("Sopa")) << "the soup went with the hold";
    settleLayouts();
    EXPECT_EQ(unsentShown(), "0");
    // Two sends, two jobs: a reprint of the soup on a ticket of its own would make it three.
    EXPECT_EQ(kitchen.jobs.size(), 2);
    // The printer service is shared by the whole process, so the default configuration is put back
    // before the fake printer goes away.
    PrinterService::instance().saveConfig(PrinterConfig{});
}
