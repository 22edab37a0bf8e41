/*
 * Follows a held order from the cart to the file and back, with its table, its kitchen and bar
 * tickets, and the sale that ends it. hold() asks through the fixture's prompts, saves the cart,
 * empties it and may send a ticket; resume(), openList() and openFromTables() bring an order back
 * and remember which one is being edited, so the next hold() updates it. The tables page passes
 * its wishes through shared notifiers that are taken once. Failures are provoked with triggers in
 * the company's file or with a port where nothing listens, and printing answers later, so those
 * tests wait on the recorded prompts.
 */
#include "support/selling_fixture.h"

#include "core/module_notifiers.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/serial_repository.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/sale_repository.h"
#include "data/sales/table_repository.h"
#include "data/settings/print_settings.h"
#include "db/sqlite_connection.h"
#include "db/sqlite_db.h"
#include "printing/printer_service.h"
#include "support/fake_printer.h"
#include "support/held_order_helpers.h"
#include "support/wait_until.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Two orders are held and only one is named after a table, yet the name proposed is \"Mesa 3\" and
// not \"Mesa 2\": the order for Juan counts towards the number too.
TEST(PosHeldOrders, SuggestsTheNextTableAndRefusesABlankName) {
    SellingFixture f;
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10, QStringLiteral("Café"));
    holdDirectly(coffee, QStringLiteral("Mesa 1"));
    holdDirectly(coffee, QStringLiteral("Juan"));
    f.readyToSell();

    // The check for an empty cart comes before the dialog, so nothing is recorded as asked.
    f.session().held().hold();
    EXPECT_TRUE(f.prompts.asked.isEmpty()) << "an empty cart opens nothing";

    f.session().cart().put(CartLine(coffee), false);
    // Three spaces are a blank name once trimmed, so the dialog is answered but the save is
    // refused, with the note lost along with it.
    f.prompts.holdAnswer = answer(QStringLiteral("   "), QStringLiteral("sin azúcar"));
    f.session().held().hold();
    EXPECT_EQ(f.prompts.asked, QStringList{QStringLiteral("guardar: Mesa 3")});
    EXPECT_EQ(f.session().held().suggestName(), QStringLiteral("Mesa 3"));
    EXPECT_EQ(f.prompts.toasts, QStringList{QStringLiteral("Ponéle un nombre al pedido")});
    EXPECT_EQ(HeldOrderRepository().count(), 2) << "nothing saved";
    EXPECT_EQ(f.session().cart().lines().size(), 1) << "the cart stays";

    // Closed without saving: nothing changes either.
    f.prompts.holdAnswer.reset();
    // With no answer set the dialog counts as cancelled, which must neither save nor touch the
    // cart.
    f.session().held().hold();
    EXPECT_EQ(HeldOrderRepository().count(), 2);
    EXPECT_EQ(f.session().cart().lines().size(), 1);
}

TEST(PosHeldOrders, HoldingSavesTheCartEmptiesItAndCountsTheOrder) {
    SellingFixture f;
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10, QStringLiteral("Café"));
    const Customer marta = f.addCustomer(QStringLiteral("Marta"), 1);
    f.readyToSell();
    f.session().cart().put(CartLine(coffee, std::nullopt, std::nullopt, 2), false);
    // The spaces around the name and the note must be gone from what is saved.
    f.prompts.holdAnswer = answer(QStringLiteral("  Para llevar "), QStringLiteral(" en bolsa "));
    f.session().held().hold();

    ASSERT_EQ(HeldOrderRepository().count(), 1);
    // Read from the repository and not from the session, so that the checks see what another
    // register would.
    const HeldOrder saved = HeldOrderRepository().all().first();
    EXPECT_EQ(saved.name, QStringLiteral("Para llevar"));
    EXPECT_EQ(saved.note, QStringLiteral("en bolsa"));
    EXPECT_EQ(saved.userName, QStringLiteral("Ana"));
    EXPECT_FALSE(saved.customerId) << "the default customer is no customer";
    ASSERT_EQ(saved.items.size(), 1);
    EXPECT_DOUBLE_EQ(saved.items.first().qty, 2);
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    EXPECT_EQ(f.session().held().count(), 1);
    EXPECT_EQ(f.prompts.successes, QStringList{kGuardado.arg(QStringLiteral("Para llevar"))});

    // Back in the cart, the dialog proposes its name and saves the same order again.
    f.session().held().resume(saved);
    f.session().cart().setCustomer(marta);
    // The coffee joins the line already there, so the 2 held before become 3.
    f.session().cart().put(CartLine(coffee), false);
    f.prompts.asked.clear();
    // An answer that holds an empty function accepts the dialog as proposed, unlike a reset one,
    // which cancels it. The saved name and note therefore come from the order being edited.
    f.prompts.holdAnswer = std::function<void(SellingPrompts::HoldForm&)>();
    f.session().held().hold();
    EXPECT_EQ(f.prompts.asked, QStringList{QStringLiteral("actualizar: Para llevar")});
    EXPECT_EQ(f.prompts.holdsOffered.last().note, QStringLiteral("en bolsa"));
    ASSERT_EQ(HeldOrderRepository().count(), 1);
    // Looked up by the first id: with the count still at 1, this shows the same row was rewritten
    // and not replaced by another.
    const HeldOrder updated = *HeldOrderRepository().byId(*saved.id);
    EXPECT_EQ(updated.customerId, marta.id);
    EXPECT_DOUBLE_EQ(updated.items.first().qty, 3);
    // Once saved, the session must forget the order, or the next customer's cart would overwrite
    // it.
    EXPECT_FALSE(f.session().held().editingId());
    EXPECT_TRUE(f.session().held().name().isEmpty());
    EXPECT_EQ(f.session().cart().customer()->id, marta.id)
        << "emptying the cart keeps the customer";
}

TEST(PosHeldOrders, AFailedSaveKeepsTheCartAndSaysWhy) {
    SellingFixture f;
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10);
    f.readyToSell();
    f.session().cart().put(CartLine(coffee), false);
    {
        // The trigger is stored in the file, so it also stops inserts made by the counter's
        // connection. Its text comes back as the database's error, which lets the test tell this
        // failure from any other.
        SqliteDb other(f.company().dbPath());
        other.execute(
            QStringLiteral("CREATE TRIGGER no_orders BEFORE INSERT ON held_orders "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    }
    f.prompts.holdAnswer = answer(QStringLiteral("Juan"));
    f.session().held().hold();
    ASSERT_EQ(f.prompts.toasts.size(), 1);
    EXPECT_TRUE(f.prompts.toasts.first().contains(QStringLiteral("disco lleno")))
        << f.prompts.toasts.first().toStdString();
    // The cart may be emptied only after the save has gone through; otherwise the order would be
    // lost from both places.
    EXPECT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_TRUE(f.prompts.successes.isEmpty());
    EXPECT_EQ(HeldOrderRepository().count(), 0);
}

// One session goes through three hand-overs in a row: a free table, the same table now taken, and
// a table whose seating fails late. The later parts build on the orders and the cart left by the
// earlier ones.
TEST(PosHeldOrders, ATableHandedOverIsSeatedUnlessAnotherOrderSitsThere) {
    SellingFixture f;
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10);
    TableRepository tables;
    DiningTable five;
    five.name = QStringLiteral("Mesa 5");
    five = tables.create(five);
    DiningTable six;
    six.name = QStringLiteral("Mesa 6");
    six = tables.create(six);
    f.readyToSell();
    // Does what the tables page does: leaves the table's id and name in the shared notifiers, then
    // has the session pick up both.
    const auto handOver = [&f](const DiningTable& table) {
        kPendingTableId().set(table.id);
        kNewOrderName().set(table.name);
        f.session().held().takeNewOrderName();
    };

    // A free table: the order sits there and the table is taken.
    handOver(five);
    f.session().cart().put(CartLine(coffee), false);
    // The name is accepted as offered, so the order is called after the table handed over.
    f.prompts.holdAnswer = std::function<void(SellingPrompts::HoldForm&)>();
    f.session().held().hold();
    EXPECT_EQ(f.prompts.asked.last(), QStringLiteral("guardar: Mesa 5"));
    // Kept to compare with later, when the refused order must not have taken this one's place.
    const std::optional<qint64> seated = tables.orderOf(*five.id);
    ASSERT_TRUE(seated);
    // The table is used up by the save; kept, it would seat the next order there as well.
    EXPECT_FALSE(f.session().held().pendingTableId());

    // Someone else seated an order there meanwhile: nothing is saved.
    handOver(five);
    // The successful hold emptied the cart, so it needs a line again before the second try.
    f.session().cart().put(CartLine(coffee), false);
    f.session().held().hold();
    EXPECT_EQ(f.prompts.toasts,
              QStringList{QStringLiteral("Esa mesa ya tiene un pedido abierto.")});
    EXPECT_EQ(HeldOrderRepository().count(), 1);
    EXPECT_EQ(f.session().cart().lines().size(), 1) << "the cart stays";
    // The table still points at the order seated first.
    EXPECT_EQ(tables.orderOf(*five.id), seated);

    // Seating still refused after the save: the order stays, without its table.
    handOver(six);
    {
        // The trigger fires on a change of table_id and lets inserts through, so the order is
        // saved and the seating that follows it fails.
        SqliteDb other(f.company().dbPath());
        other.execute(
            QStringLiteral("CREATE TRIGGER no_seat BEFORE UPDATE OF table_id ON held_orders "
                           "BEGIN SELECT RAISE(ABORT, 'mesa bloqueada'); END"));
    }
    f.prompts.toasts.clear();
    f.session().held().hold();
    ASSERT_EQ(f.prompts.toasts.size(), 1);
    EXPECT_TRUE(f.prompts.toasts.first().startsWith(QStringLiteral("Pedido guardado sin mesa: ")));
    EXPECT_TRUE(f.prompts.toasts.first().contains(QStringLiteral("mesa bloqueada")));
    // The order outlives the failed seating, making 2. As it is saved, the cart is emptied and the
    // success message appears beside the warning.
    EXPECT_EQ(HeldOrderRepository().count(), 2);
    EXPECT_FALSE(tables.orderOf(*six.id));
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    // Dropped although the seating failed, so the next order does not try for Mesa 6 again.
    EXPECT_FALSE(f.session().held().pendingTableId());
    EXPECT_EQ(f.prompts.successes.last(), kGuardado.arg(QStringLiteral("Mesa 6")));
}

TEST(PosHeldOrders, KitchenAndBarTicketsGoWhereTheirPrintersAre) {
    // `printers` lists the jobs in the order they must arrive and `infos` the messages to the
    // cashier. An empty `bar` means that no bar printer is set.
    struct Case {
        const char* label;
        QString kitchen;
        QString bar;
        bool dishes;
        QStringList printers;  // the jobs, in order
        QStringList infos;
    };
    const QString sent = QStringLiteral("Comanda enviada a cocina");
    const QString drinks = QStringLiteral("Bebidas enviadas a la barra");
    const QList<Case> cases = {
        {"both printers", "Cocina", "Barra", true, {"Cocina", "Barra"}, {sent, drinks}},
        {"the kitchen printer only", "Cocina", "", true, {"Cocina"}, {sent}},
        {"drinks only", "Cocina", "Barra", false, {"Barra"}, {drinks}},
    };
    for (const Case& c : cases) {
        SellingFixture f;
        // Takes the place of the system's lp command and keeps each job's printer and bytes, so no
        // real printer is needed.
        const StandInLp lp;
        const Printers printers(c.kitchen, c.bar);
        const Product baleada =
            f.addProduct(QStringLiteral("BAL"), 30, 50, QStringLiteral("Baleada"));
        const Product pupusa =
            f.addProduct(QStringLiteral("PUP"), 25, 50, QStringLiteral("Pupusa"));
        const Product horchata = drink(f, QStringLiteral("HOR"), QStringLiteral("Horchata"));
        f.readyToSell();
        // Without dishes only the horchata is left, and then the kitchen must get no ticket, not
        // even an empty one.
        if (c.dishes) {
            f.session().cart().put(CartLine(baleada, std::nullopt, std::nullopt, 2), false);
            f.session().cart().put(CartLine(pupusa), false);
        }
        f.session().cart().put(CartLine(horchata), false);
        f.prompts.holdAnswer = answer(QStringLiteral("Mesa 2"), QStringLiteral("sin cebolla"));
        f.session().held().hold();
        EXPECT_TRUE(f.prompts.holdsOffered.first().sendTicket) << c.label << ": a printer is set";
        // Jobs are sent in the background and each one that succeeds gives an info, so the number
        // of infos tells when the expected ones are through.
        ASSERT_TRUE(waitUntil([&] { return f.prompts.infos.size() == c.infos.size(); })) << c.label;
        // A little longer, so that a job or message too many would have time to turn up before the
        // lists are compared.
        QTest::qWait(50);
        EXPECT_EQ(f.prompts.infos, c.infos) << c.label;
        const QList<StandInLp::Job> jobs = lp.jobs();
        QStringList names;
        for (const StandInLp::Job& job : jobs)
            names.append(job.printer);
        EXPECT_EQ(names, c.printers) << c.label;
        for (const StandInLp::Job& job : jobs) {
            // One flag drives the checks in both directions: dishes must be on the kitchen's
            // ticket and missing from the bar's, and the drink the reverse. With the kitchen
            // printer alone, the horchata is on no ticket.
            const bool kitchen = job.printer == QStringLiteral("Cocina");
            EXPECT_TRUE(job.bytes.contains(kitchen ? "COCINA" : "BARRA")) << c.label;
            EXPECT_EQ(job.bytes.contains("2 x Baleada"), kitchen) << c.label;
            EXPECT_EQ(job.bytes.contains("1 x Pupusa"), kitchen) << c.label;
            EXPECT_EQ(job.bytes.contains("1 x Horchata"), !kitchen) << c.label;
            EXPECT_TRUE(job.bytes.contains("sin cebolla")) << c.label;
            // 30.00 is the price of a baleada, so finding it would mean that a price was printed.
            EXPECT_FALSE(job.bytes.contains("30.00")) << c.label << ": no prices";
        }
        const HeldOrder held = HeldOrderRepository().all().first();
        EXPECT_TRUE(held.sentToKitchen()) << c.label;
        // What is pending decides the next ticket. A drink left pending for want of a bar printer
        // would come up again in each later round.
        EXPECT_TRUE(TableRepository().pendingRound(*held.id).isEmpty())
            << c.label << ": every line went, drinks without a bar printer too";
        EXPECT_TRUE(f.prompts.previews.isEmpty()) << c.label;
        EXPECT_TRUE(f.prompts.titledErrors.isEmpty()) << c.label;
    }
}

TEST(PosHeldOrders, UpdatingASentOrderSendsOnlyItsNewLines) {
    SellingFixture f;
    const StandInLp lp;
    const Printers printers(QStringLiteral("Cocina"), {});
    const Product baleada = f.addProduct(QStringLiteral("BAL"), 30, 50, QStringLiteral("Baleada"));
    const Product pupusa = f.addProduct(QStringLiteral("PUP"), 25, 50, QStringLiteral("Pupusa"));
    f.readyToSell();
    f.session().cart().put(CartLine(baleada), false);
    f.prompts.holdAnswer = std::function<void(SellingPrompts::HoldForm&)>();
    f.session().held().hold();
    ASSERT_TRUE(waitUntil([&] { return f.prompts.infos.size() == 1; }));
    // Read again after the ticket went out, so that the order resumed below carries its lines as
    // already sent.
    const HeldOrder sent = HeldOrderRepository().all().first();
    ASSERT_TRUE(sent.sentToKitchen());

    f.session().held().resume(sent);
    f.session().cart().put(CartLine(pupusa), false);
    // Holding the resumed order must send the difference alone: the baleada was in the first
    // round, the pupusa was not.
    f.session().held().hold();
    // The answer comes once `lp` has taken the whole job.
    ASSERT_TRUE(waitUntil([&] { return f.prompts.infos.size() == 3; }));
    ASSERT_EQ(lp.jobs().size(), 2);
    const QByteArray again = lp.jobs().last().bytes;
    EXPECT_FALSE(again.contains("Baleada")) << "the line sent before does not go again";
    EXPECT_TRUE(again.contains("1 x Pupusa"));
    EXPECT_TRUE(again.contains("RONDA 2  (AGREGADO)"));
    EXPECT_EQ(HeldOrderRepository().count(), 1) << "the same order, updated";

    // Held again with nothing new: nothing prints and the cashier is told.
    f.session().held().resume(HeldOrderRepository().all().first());
    f.session().held().hold();
    ASSERT_TRUE(waitUntil([&] { return f.prompts.infos.size() == 5; }));
    EXPECT_EQ(f.prompts.infos.last(), QStringLiteral("No hay nada nuevo para la cocina."));
    // Gives an unwanted third job time to arrive before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(lp.jobs().size(), 2);
}

TEST(PosHeldOrders, AKitchenTicketThatFailsIsTakenAndSaysToPassItOnByHand) {
    SellingFixture f;
    // Neither a kitchen nor a bar printer is named, so the ticket falls to the network printer set
    // below.
    const Printers printers({}, {});
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        // Port 0 lets the system pick a free one. The probe closes at the end of the block, so
        // nothing listens there any more and a connection is refused at once, without waiting for
        // a timeout.
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    useNetworkPrinter(closedPort);
    const Product baleada = f.addProduct(QStringLiteral("BAL"), 30, 50, QStringLiteral("Baleada"));
    f.readyToSell();
    f.session().cart().put(CartLine(baleada), false);
    // The last argument turns the ticket on.
    f.prompts.holdAnswer = answer(QStringLiteral("Juan"), {}, true);
    f.session().held().hold();
    ASSERT_TRUE(waitUntil([&] { return !f.prompts.titledErrors.isEmpty(); }));
    EXPECT_EQ(f.prompts.titledErrors.first(),
              QStringLiteral("Comanda: No se pudo conectar a la impresora: 127.0.0.1:%1 rechazó "
                             "la conexión. La comanda ya quedó como mandada: pasala a mano.")
                  .arg(closedPort));
    const HeldOrder held = HeldOrderRepository().all().first();
    // The lines stay taken although nothing was printed, as the message says. Holding the order
    // again would not send them, so the cashier has to pass them on by hand.
    EXPECT_TRUE(TableRepository().pendingRound(*held.id).isEmpty());
    // The printer service is shared by the whole process, so the dead port must not stay
    // configured for later tests.
    PrinterService::instance().saveConfig(PrinterConfig{});
}

TEST(PosHeldOrders, WithoutAnyPrinterTheKitchenTicketIsAPreviewOfTheLinesTaken) {
    SellingFixture f;
    const StandInLp lp;
    const Printers printers({}, {});
    const Product baleada = f.addProduct(QStringLiteral("BAL"), 30, 50, QStringLiteral("Baleada"));
    f.readyToSell();
    f.session().cart().put(CartLine(baleada), false);
    // Without a printer the dialog offers the ticket switched off, so the answer has to switch it
    // on.
    f.prompts.holdAnswer = answer(QStringLiteral("Juan"), {}, true);
    f.session().held().hold();
    EXPECT_FALSE(f.prompts.holdsOffered.first().sendTicket) << "no printer: off at first";
    ASSERT_TRUE(waitUntil([&] { return !f.prompts.previews.isEmpty(); }));
    EXPECT_TRUE(f.prompts.previews.first().contains(QStringLiteral("COCINA")));
    EXPECT_TRUE(f.prompts.previews.first().contains(QStringLiteral("1 x Baleada")));
    EXPECT_TRUE(lp.jobs().isEmpty());
    EXPECT_TRUE(HeldOrderRepository().all().first().sentToKitchen())
        << "as a round from the tables page, what is shown to pass on is taken";
    // An info would say that a ticket was sent to a printer, and this one was only shown.
    EXPECT_TRUE(f.prompts.infos.isEmpty());

    // The toggle off sends nothing at all.
    f.session().cart().put(CartLine(baleada), false);
    f.prompts.holdAnswer = answer(QStringLiteral("Pedro"), {}, false);
    f.session().held().hold();
    QTest::qWait(50);
    // Still the one preview from Juan's order, so Pedro's gave none.
    EXPECT_EQ(f.prompts.previews.size(), 1);
    EXPECT_FALSE(HeldOrderRepository().all().last().sentToKitchen());
}

TEST(PosHeldOrders, TheListResumesOrDeletesAndTheCountFollows) {
    SellingFixture f;
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10, QStringLiteral("Café"));
    const Product bread = f.addProduct(QStringLiteral("PAN"), 8, 10, QStringLiteral("Pan"));
    f.readyToSell();

    // With nothing held the list is not opened at all; the cashier is told how to make an order
    // instead.
    f.session().held().openList();
    EXPECT_EQ(f.prompts.infos,
              QStringList{
                  QStringLiteral("No hay pedidos abiertos. Armá uno y tocá \"Guardar pedido\".")});
    EXPECT_TRUE(f.prompts.listsShown.isEmpty());

    const qint64 first = holdDirectly(coffee, QStringLiteral("Mesa 1"));
    holdDirectly(bread, QStringLiteral("Mesa 2"));
    // These two orders were written behind the session's back, so its count is out of date until
    // it is refreshed.
    f.session().held().refreshCount();
    ASSERT_EQ(f.session().held().count(), 2);

    f.prompts.heldAction = SellingPrompts::HeldOrderChoice::Kind::remove;
    // The first entry is Mesa 1, as the check on its id below confirms.
    f.prompts.heldIndex = 0;
    f.session().held().openList();
    ASSERT_EQ(f.prompts.listsShown.size(), 1);
    EXPECT_EQ(f.prompts.listsShown.first().size(), 2);
    EXPECT_FALSE(HeldOrderRepository().byId(first));
    EXPECT_EQ(f.session().held().count(), 1);
    EXPECT_EQ(f.prompts.listsShown.size(), 1) << "the list is not reopened";

    // A tap on the other one puts it in the cart in place of what was there.
    f.session().cart().put(CartLine(coffee), false);
    f.prompts.heldAction = SellingPrompts::HeldOrderChoice::Kind::resume;
    QSignalSpy resumed(&f.session().held(), &HeldOrders::resumed);
    // The index is still 0, which now means Mesa 2, the one order left.
    f.session().held().openList();
    ASSERT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_EQ(f.session().cart().lines().first().product.id, bread.id);
    EXPECT_EQ(f.session().held().name(), QStringLiteral("Mesa 2"));
    EXPECT_EQ(resumed.count(), 1) << "the page shows the order";
}

TEST(PosHeldOrders, TheTablesPageHandsAnOrderOverOnce) {
    SellingFixture f;
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10, QStringLiteral("Café"));
    const qint64 id = holdDirectly(coffee, QStringLiteral("Mesa 7"));
    f.readyToSell();

    // An id that no order has, as when the order was charged or deleted before the page could open
    // it.
    kOpenHeldOrder().set(id + 100);
    f.session().held().openFromTables();
    EXPECT_FALSE(kOpenHeldOrder().value()) << "taken even when no such order exists";
    EXPECT_TRUE(f.session().cart().lines().isEmpty());

    // The same step with a real id shows that the failed try left nothing in the way.
    kOpenHeldOrder().set(id);
    f.session().held().openFromTables();
    // The notifier is cleared once read; otherwise a later visit to the page would open the order
    // again over whatever is in the cart.
    EXPECT_FALSE(kOpenHeldOrder().value());
    ASSERT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_EQ(f.session().held().editingId(), id);
    EXPECT_EQ(f.session().held().name(), QStringLiteral("Mesa 7"));
}

TEST(PosHeldOrders, AnularAsksFirstAndForgetsTheOrderBeingEdited) {
    SellingFixture f;
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10);
    const qint64 id = holdDirectly(coffee, QStringLiteral("Mesa 1"));
    const Customer marta = f.addCustomer(QStringLiteral("Marta"), 1);
    f.readyToSell();
    f.session().held().resume(*HeldOrderRepository().byId(id));
    f.session().cart().setCustomer(marta);

    // The fixture's confirmation answers no until it is told otherwise, so this first call must
    // only ask.
    f.session().held().confirmClear();
    EXPECT_EQ(f.prompts.asked,
              QStringList{QStringLiteral(
                  "confirmar: Se va a borrar todo lo que lleva este pedido. ¿Seguir?")});
    EXPECT_EQ(f.session().cart().lines().size(), 1) << "not confirmed";

    f.prompts.confirm = true;
    // Clearing ends the edit as well as the cart. If the order's id stayed, the next hold would
    // overwrite Mesa 1 with another customer's lines.
    f.session().held().confirmClear();
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    EXPECT_FALSE(f.session().held().editingId());
    EXPECT_TRUE(f.session().held().name().isEmpty());
    EXPECT_EQ(f.session().cart().customer()->id, marta.id);
    EXPECT_TRUE(HeldOrderRepository().byId(id)) << "the held order itself stays";
}

// Sends the lines with the most to lose through the file: a pack has its factor, a phone its
// serial, and a promotion its discount and list price. What is charged after resuming must match
// what was in the cart before holding.
TEST(PosHeldOrders, PacksSerialsAndPromotionsHeldFromTheCartChargeWhole) {
    SellingFixture f;
    const Product soda = f.addProduct(QStringLiteral("SODA"), 15, 100, QStringLiteral("Soda"));
    const ProductUnit box =
        f.addUnit(soda, QStringLiteral("Caja 12"), QStringLiteral("SODA-12"), 12, 160);
    const Product phone = f.serialized(f.addProduct(QStringLiteral("CEL"), 3000, 2));
    f.addSerials(phone, {QStringLiteral("S1"), QStringLiteral("S2")});
    const Product juice = f.addProduct(QStringLiteral("JUGO"), 30, 10, QStringLiteral("Jugo"));
    // Three for the price of two: 3 juices at 30 come to 90, and paying for 2 gives a discount of
    // 30.
    f.addPromotion({.name = QStringLiteral("Jugos 3x2"),
                    .kind = Promotion::kNxM,
                    .value = 3,
                    .pay = 2,
                    .scope = Promotion::kScopeProduct,
                    .productId = juice.id});
    f.readyToSell();
    f.session().cart().put(CartLine(soda, std::nullopt, box, 2), false);
    // Adding a serialized product asks which piece it is, so the answer is set before
    // addProduct().
    f.prompts.serialToPick = QStringLiteral("S2");
    f.session().entry().addProduct(phone);
    f.session().cart().put(CartLine(juice, std::nullopt, std::nullopt, 3), false);
    ASSERT_EQ(f.session().cart().lines().size(), 3);
    ASSERT_DOUBLE_EQ(f.session().cart().lines().at(2).discount, 30) << "the 3x2 applies";
    // Kept from before the hold, to compare with the cart once it has been through the file.
    const double total = f.session().cart().total();
    f.prompts.holdAnswer = answer(QStringLiteral("Juan"));
    f.session().held().hold();
    ASSERT_TRUE(f.session().cart().lines().isEmpty());

    const HeldOrder held = HeldOrderRepository().all().first();
    ASSERT_EQ(held.items.size(), 3);
    EXPECT_EQ(held.items[0].unitId, box.id);
    EXPECT_EQ(held.items[0].unitName, QStringLiteral("Caja 12"));
    // The factor is saved with the line, since the sale needs it to turn 2 packs into 24 units of
    // stock.
    EXPECT_DOUBLE_EQ(held.items[0].unitFactor, 12);
    EXPECT_EQ(held.items[0].code, QStringLiteral("SODA-12"));
    EXPECT_EQ(held.items[1].serial, QStringLiteral("S2"));
    EXPECT_DOUBLE_EQ(held.items[2].discount, 30);
    // The list price is stored beside the discount, so the resumed line can still show what the
    // juice cost before the promotion.
    EXPECT_DOUBLE_EQ(held.items[2].listPrice, 30);
    EXPECT_EQ(held.items[2].promo, QStringLiteral("Jugos 3x2"));

    f.prompts.heldAction = SellingPrompts::HeldOrderChoice::Kind::resume;
    f.session().held().openList();
    ASSERT_EQ(f.session().cart().lines().size(), 3);
    // Were the promotion lost or applied twice on the way back, the total would differ here,
    // before anything is charged.
    EXPECT_DOUBLE_EQ(f.session().cart().total(), total);
    f.session().checkout().charge();

    const Sale sale = lastSale();
    ASSERT_TRUE(sale.id) << f.prompts.titled.join(u'|').toStdString();
    // Two packs at 160 make 320, the phone is 3000, and the juices are 90 less 30, so 3380 in all.
    EXPECT_DOUBLE_EQ(sale.total, 320 + 3000 + 60);
    EXPECT_DOUBLE_EQ(f.reread(soda).stock, 100 - 24) << "12 units a pack";
    // S2, picked second of the two, must be the one sold; S1 staying in stock shows the sale did
    // not simply take the first free serial.
    EXPECT_EQ(SellingFixture::serialStatus(phone, QStringLiteral("S2")), Serial::kSold);
    EXPECT_EQ(SellingFixture::serialStatus(phone, QStringLiteral("S1")), Serial::kStock);
    const QList<SaleItem> items = SaleRepository().itemsOf(*sale.id);
    ASSERT_EQ(items.size(), 3);
    // The discount has to reach the stored sale line too, and not just the total.
    EXPECT_DOUBLE_EQ(items[2].discount, 30);
    EXPECT_EQ(HeldOrderRepository().count(), 0) << "charged, the order is gone";
}

// ---- The dialogs on the page ----
