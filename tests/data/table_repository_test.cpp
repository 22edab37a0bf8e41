/*
 * Tests the restaurant side of sales: creating and archiving tables, seating and merging orders,
 * sending kitchen rounds, splitting a bill and charging part of an order. Orders are held through
 * the fixture or HeldOrderRepository, changed through TableRepository, and checked through the
 * floor view, the order lines and the activity log. Refused operations are compared by their exact
 * message, then the data is often read again to see that nothing changed. The last two tests run
 * on both executors.
 */
#include "held_orders_fixture.h"

#include "data/sales/fiscal_exception.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/table_repository.h"
#include "db/app_exec.h"

#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

using F = HeldOrdersFixture;

QStringList namesAndSorts(const QList<DiningTable>& tables) {
    QStringList out;
    for (const DiningTable& table : tables)
        out << table.name + u'@' + QString::number(table.sort);
    return out;
}

// The result points into the list passed in, so keep that list in a variable for as long as the
// state is used. A missing table throws, which fails the test with a clear message.
const TableState& stateOf(const QList<TableState>& floor, qint64 tableId) {
    for (const TableState& state : floor) {
        if (state.table.id == tableId)
            return state;
    }
    throw std::runtime_error("table not on the floor");
}

}  // namespace

TEST(DiningTables, CreateRangeSkipsNamesTakenEvenByArchivedTables) {
    F f;
    const qint64 three = f.addTable("mesa 3");
    TableRepository().archive(three);
    // Both ends of the range are included, so 1 to 10 would be ten tables. The archived "mesa 3"
    // still holds its name, compared without regard to case, which leaves nine. New tables sort in
    // steps of 10 after the highest sort in use: the archived one has 10, so they start at 20.
    EXPECT_EQ(TableRepository().createRange(1, 10, "Terraza"), 9);
    const QList<DiningTable> tables = TableRepository().all();
    EXPECT_EQ(namesAndSorts(tables),
              (QStringList{"Mesa 1@20", "Mesa 2@30", "Mesa 4@40", "Mesa 5@50", "Mesa 6@60",
                           "Mesa 7@70", "Mesa 8@80", "Mesa 9@90", "Mesa 10@100"}));
    EXPECT_EQ(tables.first().zone, "Terraza");
    EXPECT_EQ(tables.first().seats, 4);

    EXPECT_EQ(messageOf([] { TableRepository().createRange(5, 4, ""); }),
              "El rango está al revés.");
    EXPECT_EQ(TableRepository().createRange(20, 20, "", "Barra"), 1);
    EXPECT_EQ(TableRepository().all().last().name, "Barra 20");
    EXPECT_EQ(messageOf([&] { f.addTable("  "); }), "La mesa necesita un nombre o un número.");
}

TEST(DiningTables, AnOccupiedTableIsArchivedOnlyOnceCharged) {
    F f;
    const qint64 table = f.addTable("Mesa 4");
    const qint64 order = f.hold({F::held("A1", 1, 25)}, "Mesa 4", table);
    EXPECT_EQ(messageOf([&] { TableRepository().archive(table); }),
              "Esa mesa está ocupada. Cobrala primero.");
    EXPECT_TRUE(TableRepository().byId(table)->active);

    // Charging every line removes the order, and that is what frees the table for archiving. An
    // archived table drops out of floor() and is listed only by all(true).
    TableRepository().chargePart(f.lineIdsOf(order), order, "Ana");
    TableRepository().archive(table);
    EXPECT_TRUE(TableRepository().floor().isEmpty());
    ASSERT_EQ(TableRepository().all(true).size(), 1);
    // There is no separate restore call here: update writes the active flag along with the other
    // fields, so setting it brings the table back to the floor.
    DiningTable restored = TableRepository().all(true).first();
    EXPECT_FALSE(restored.active);
    restored.active = true;
    restored.zone = "Salón";
    TableRepository().update(restored);
    EXPECT_EQ(TableRepository().byId(table)->zone, "Salón");
    EXPECT_EQ(TableRepository().floor().size(), 1);
}

TEST(DiningTables, FloorShowsEachTableWithItsOrder) {
    F f;
    const qint64 free = f.addTable("Mesa 1");
    const qint64 busy = f.addTable("Mesa 2");
    // The discount is an amount off the whole line, not a percentage or a unit discount: 3 x 10 -
    // 10 = 20. With A1 at 50 and PAN at 5 the order comes to 75.
    HeldItem promo = F::held("GAL", 3, 10);
    promo.discount = 10;
    const qint64 order = f.hold({F::held("A1", 2, 25), promo}, "Mesa 2", busy);
    TableRepository().sendRound(order);
    HeldOrderRepository::SaveOptions again;
    again.id = order;
    // Saving under the same id updates the order. Lines already sent stay sent, so PAN is the one
    // pending line on the floor.
    HeldOrderRepository().save({F::held("A1", 2, 25), promo, F::held("PAN", 1, 5)}, "Mesa 2", "Ana",
                               again);

    const QList<TableState> floor = TableRepository().floor();
    ASSERT_EQ(floor.size(), 2);
    EXPECT_FALSE(stateOf(floor, free).orderId);
    EXPECT_DOUBLE_EQ(stateOf(floor, free).total, 0);
    EXPECT_EQ(stateOf(floor, free).elapsed().count(), 0);
    const TableState& taken = stateOf(floor, busy);
    EXPECT_EQ(taken.orderId, order);
    EXPECT_DOUBLE_EQ(taken.total, 75);
    EXPECT_EQ(taken.pendientes, 1);
    EXPECT_EQ(taken.userName, "Ana");
    EXPECT_TRUE(taken.createdAt);
}

TEST(DiningTables, SeatingRefusesATableWithAnotherOrder) {
    F f;
    const qint64 table = f.addTable("Mesa 4");
    const qint64 first = f.hold({F::held("A1", 1, 25)}, "Mesa 4", table);
    // Seating an order where it already sits is accepted; the refusal is for a table held by a
    // different order.
    TableRepository().assignTable(first, table);
    EXPECT_EQ(TableRepository().orderOf(table), first);
    const qint64 second = f.hold({F::held("A1", 1, 25)}, "Otra");
    EXPECT_EQ(messageOf([&] { TableRepository().assignTable(second, table); }),
              "Esa mesa ya tiene un pedido abierto.");
    EXPECT_EQ(TableRepository().orderOf(table), first);
}

TEST(DiningTables, MergingMovesTheOrderOrJoinsTheLines) {
    F f;
    const qint64 t1 = f.addTable("Mesa 1");
    const qint64 t2 = f.addTable("Mesa 2");
    const qint64 t3 = f.addTable("Mesa 3");
    EXPECT_EQ(messageOf([&] { TableRepository().mergeTables(t1, t2); }), "Esa mesa no tiene nada.");

    const qint64 a = f.hold({F::held("A1", 2, 25)}, "Mesa 1", t1);
    TableRepository().sendRound(a);
    // With the target table empty, the order itself moves and keeps its id, so t1 becomes free.
    TableRepository().mergeTables(t1, t2);
    EXPECT_FALSE(TableRepository().orderOf(t1));
    EXPECT_EQ(TableRepository().orderOf(t2), a);

    const qint64 b = f.hold({F::held("PAN", 3, 5)}, "Mesa 3", t3);
    // With the target occupied, the lines of b join a and b is deleted. Each line keeps its sent
    // state: A1 stays sent, PAN still waits for a round. The total becomes 2 x 25 + 3 x 5 = 65.
    TableRepository().mergeTables(t3, t2);
    EXPECT_FALSE(HeldOrderRepository().byId(b));
    EXPECT_EQ(f.linesOf(a, true), QStringList{"A1 2 @25"}) << "what was sent is not sent again";
    EXPECT_EQ(f.linesOf(a, false), QStringList{"PAN 3 @5"});
    const QList<TableState> floor = TableRepository().floor();
    EXPECT_DOUBLE_EQ(stateOf(floor, t2).total, 65);
    EXPECT_FALSE(stateOf(floor, t3).orderId);
    // Merging a table with itself must leave the order alone; treating it as a normal merge could
    // delete the order it joins.
    TableRepository().mergeTables(t2, t2);
    EXPECT_EQ(TableRepository().orderOf(t2), a);
}

TEST(DiningTables, KitchenRoundsCarryOnlyWhatWasAdded) {
    F f;
    const qint64 cafe = f.addProduct("A1", 10, Product::kTypeProduct, 25);
    const qint64 soda = f.addProduct("COLA", 10, Product::kTypeProduct, 20);
    // The product flag decides toKitchen, but a flagged line still belongs to the round and counts
    // among the three pending lines.
    f.db().update("products", {{"skip_kitchen", qint64(1)}}, "id = ?", {soda});
    HeldItem coffee = F::held("A1", 2, 25);
    coffee.productId = cafe;
    coffee.name = "Café";
    HeldItem drink = F::held("COLA", 1.5, 20);
    drink.productId = soda;
    drink.name = "Queso";
    drink.note = "sin hielo";
    const qint64 order = f.hold({coffee, drink, F::held("X", 1, 1)}, "Mesa 1");

    const QList<PendingLine> pending = TableRepository().pendingRound(order);
    ASSERT_EQ(pending.size(), 3);
    // Whole quantities print without decimals and others with two. The text uses the name held in
    // the line, not the product's, which is why COLA prints as Queso here.
    EXPECT_EQ(pending[0].line(), "2  Café");
    EXPECT_TRUE(pending[0].toKitchen);
    EXPECT_EQ(pending[1].line(), "1.50  Queso");
    EXPECT_EQ(pending[1].note, "sin hielo");
    EXPECT_FALSE(pending[1].toKitchen) << "goes to the bar";
    EXPECT_TRUE(pending[2].toKitchen) << "a line without product";

    EXPECT_EQ(TableRepository().sendRound(order).size(), 3);
    const QString printed = f.printedAtOf(order);
    EXPECT_FALSE(printed.isEmpty());
    EXPECT_EQ(TableRepository().roundNumber(order), 1);
    // With nothing pending, sendRound returns an empty list and leaves the printed time and the
    // round number as they were.
    EXPECT_TRUE(TableRepository().sendRound(order).isEmpty());
    EXPECT_EQ(f.printedAtOf(order), printed) << "an empty round writes nothing";

    HeldOrderRepository::SaveOptions again;
    again.id = order;
    // The three old lines are saved again unchanged beside the new one. They must be recognised as
    // already sent, or the kitchen would get them twice.
    HeldOrderRepository().save({coffee, drink, F::held("X", 1, 1), F::held("PAN", 1, 5)}, "Mesa 1",
                               "Ana", again);
    const QList<PendingLine> second = TableRepository().sendRound(order);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].name, "Producto PAN");
    EXPECT_EQ(TableRepository().roundNumber(order), 2);
}

TEST(SplitEvenly, PartsAddUpToTheCent) {
    // The amount is rounded to cents, divided, and the leftover cents go to the first parts: 10000
    // / 3 is 3333 with 1 left, so the first part pays 33.34. An amount smaller than the number of
    // parts leaves some at 0.
    const struct {
        int parts;
        double amount;
        QList<double> expected;
    } cases[] = {
        {3, 100, {33.34, 33.33, 33.33}},
        {4, 10, {2.5, 2.5, 2.5, 2.5}},
        {3, 0.01, {0.01, 0, 0}},
        {1, 12.345, {12.35}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TableRepository::splitEvenly(c.parts, c.amount), c.expected)
            << c.parts << " parts of " << c.amount;
    EXPECT_EQ(messageOf([] { TableRepository::splitEvenly(0, 10); }),
              "Entre cuántos no puede ser cero.");

    // Covers amounts from 0.01 to 100.00 in 1 to 12 parts. Sums are made in whole cents because
    // adding the doubles could drift from the exact amount.
    for (int cents = 1; cents <= 10000; ++cents) {
        const double amount = cents / 100.0;
        for (int parts = 1; parts <= 12; ++parts) {
            const QList<double> split = TableRepository::splitEvenly(parts, amount);
            qint64 sum = 0;
            // Starting low at the full amount and high at 0 lets the first part set both, since a
            // part lies between those limits.
            qint64 low = cents;
            qint64 high = 0;
            for (const double part : split) {
                const qint64 partCents = std::llround(part * 100);
                ASSERT_DOUBLE_EQ(part, partCents / 100.0);
                sum += partCents;
                low = std::min(low, partCents);
                high = std::max(high, partCents);
            }
            ASSERT_EQ(sum, cents) << amount << " in " << parts;
            ASSERT_LE(high - low, 1) << amount << " in " << parts;
        }
    }
}

TEST(ChargePart, ChargedLinesLeaveTheOrderAndTheLogSaysWhatIsLeft) {
    // One line left gives the singular wording, several the plural, and charging the last lines
    // gives "el resto" and ends the order.
    const struct {
        int lines, charged;
        QString logged;
        bool orderStays;
    } cases[] = {
        {3, 2, "Cobró parte de Mesa 4 (1 línea pendiente)", true},
        {4, 1, "Cobró parte de Mesa 4 (3 líneas pendientes)", true},
        {3, 3, "Cobró el resto de Mesa 4", false},
    };
    for (const auto& c : cases) {
        F f;
        f.addProduct("A1", 100, Product::kTypeProduct, 25);
        const qint64 customer = f.addCustomer("Rosa");
        const qint64 table = f.addTable("Mesa 4");
        QList<HeldItem> items;
        for (int i = 1; i <= c.lines; ++i)
            items << F::held("A1", i, 25);
        HeldOrderRepository::SaveOptions options;
        options.customerId = customer;
        const qint64 order = HeldOrderRepository().save(items, "Mesa 4", "Ana", options);
        TableRepository().assignTable(order, table);
        const QList<qint64> ids = f.lineIdsOf(order).mid(0, c.charged);

        const Sale sale = TableRepository().chargePart(ids, order, "Beto");
        // Line i holds i units at 25, so the total also tells which lines were charged: the first
        // two give 25 + 50 = 75. Dividing by 25 turns that back into 3 units taken from stock.
        double expected = 0;
        for (int i = 1; i <= c.charged; ++i)
            expected += i * 25;
        EXPECT_DOUBLE_EQ(sale.total, expected) << c.charged;
        EXPECT_EQ(sale.customerId, customer);
        EXPECT_EQ(sale.note, "Parte de Mesa 4");
        EXPECT_EQ(sale.paymentMethod, "Efectivo");
        EXPECT_EQ(sale.status, Sale::kPaid);
        EXPECT_DOUBLE_EQ(f.stockOf("A1"), 100 - expected / 25);
        EXPECT_EQ(f.lastActivity(), c.logged);
        // A partial charge logs twice: the sale's own entry, found here by its reference, and the
        // table's entry, which comes last and was checked above.
        const Rows saleEntry = f.db().rawQuery(
            "SELECT user_name FROM activity_log WHERE reference = ? AND description LIKE 'Cobró "
            "una venta%'",
            {sale.reference});
        ASSERT_EQ(saleEntry.size(), 1) << "the sale's own entry";
        EXPECT_EQ(saleEntry.first().toText("user_name"), "Beto");
        EXPECT_EQ(f.lineIdsOf(order).size(), c.lines - c.charged);
        EXPECT_EQ(HeldOrderRepository().byId(order).has_value(), c.orderStays);
        EXPECT_EQ(TableRepository().orderOf(table).has_value(), c.orderStays);
    }
}

TEST(ChargePart, RefusalsChargeNothing) {
    F f;
    const qint64 order = f.hold({F::held("A1", 1, 25), F::held("A1", 2, 25)}, "Mesa 4");
    const QList<qint64> ids = f.lineIdsOf(order);
    // Three refusals in turn: no lines chosen, an order id that does not exist, and a line id that
    // is not in the order.
    EXPECT_EQ(messageOf([&] { TableRepository().chargePart({}, order, "Ana"); }),
              "No se eligió nada para cobrar.");
    EXPECT_EQ(messageOf([&] { TableRepository().chargePart(ids, order + 1, "Ana"); }),
              "Ese pedido ya no existe.");
    EXPECT_EQ(messageOf([&] { TableRepository().chargePart({ids.last() + 1}, order, "Ana"); }),
              "Esas líneas ya no están en la mesa.");

    f.setBusiness("sar_enabled", qint64(1));
    f.setBusiness("cai", "ABC123-DEF456");
    f.setBusiness("cai_to", qint64(1));
    f.setBusiness("cai_next", qint64(1));
    // The range holds a single number. The first charge uses it, so the second must fail and leave
    // its line on the table; one sale in total also shows that the refusals above sold nothing.
    f.setInvoiceRange(1, 1, 1);
    const Sale invoiced = TableRepository().chargePart({ids.first()}, order, "Ana");
    EXPECT_EQ(invoiced.caiNumber, "000-001-01-00000001");
    EXPECT_THROW(TableRepository().chargePart({ids.last()}, order, "Ana"), FiscalException)
        << "the range is used up";
    EXPECT_EQ(f.lineIdsOf(order), QList<qint64>{ids.last()});
    EXPECT_EQ(f.countOf("sales"), 1);
}

namespace {

// A TEST_P suite needs an instantiation as well as its class, since googletest reports a suite
// that has none as a failure.
class TablesOnBothExecutors : public OnBothExecutors {};
INSTANTIATE_ON_BOTH_EXECUTORS(TablesOnBothExecutors);

}  // namespace

TEST_P(TablesOnBothExecutors, TheFloorListsActiveTablesInPlaceWithTheNewestOrder) {
    F f;
    const qint64 late = f.addTable("Terraza 1");
    const qint64 early = f.addTable("Barra");
    const qint64 gone = f.addTable("Vieja");
    DiningTable moved = *TableRepository().byId(early);
    // Barra was created second; giving it sort 1 puts it ahead of Terraza 1, so the floor follows
    // sort and not creation order.
    moved.sort = 1;
    TableRepository().update(moved);
    TableRepository().archive(gone);
    const qint64 older = f.hold({F::held("A1", 1, 10)}, "Primero", late);
    const qint64 newer = f.hold({F::held("A1", 3, 10)}, "Segundo");
    // Two orders at one table, as an older version could leave them.
    f.db().update("held_orders", {{"table_id", late}}, "id = ?", {newer});

    const QList<TableState> floor = TableRepository().floor();
    ASSERT_EQ(floor.size(), 2);
    EXPECT_EQ(floor.at(0).table.name, "Barra");
    EXPECT_FALSE(floor.at(0).orderId);
    EXPECT_EQ(floor.at(1).table.name, "Terraza 1");
    // The order with the higher id wins, and total and pending count come from it alone: 3 x 10 =
    // 30, without the older order's 10.
    EXPECT_EQ(floor.at(1).orderId, newer);
    EXPECT_DOUBLE_EQ(floor.at(1).total, 30);
    EXPECT_EQ(floor.at(1).pendientes, 1);
    EXPECT_NE(older, newer);
}

TEST_P(TablesOnBothExecutors, ReleasingDropsTheOrderAndLogsWhatWasDropped) {
    F f;
    const qint64 table = f.addTable("Mesa 5");
    // The logged amount is what the order was worth: 100 + 0.5 x 45.5 = 122.75.
    HeldItem half = F::held("A1", 0.5, 45.5);
    const qint64 order = f.hold({F::held("A1", 1, 100), half}, "Mesa 5", table);
    EXPECT_TRUE(TableRepository().release(order, "Mesa 5", "Beto"));
    EXPECT_FALSE(HeldOrderRepository().byId(order));
    EXPECT_EQ(f.countOf("held_order_items"), 0);
    EXPECT_FALSE(TableRepository().floor().first().orderId);
    const Rows entry = f.db().rawQuery(
        "SELECT description, kind, user_name FROM activity_log ORDER BY id DESC LIMIT 1");
    ASSERT_EQ(entry.size(), 1);
    EXPECT_EQ(entry.first().toText("description"), "Liberó Mesa 5 sin cobrar (pedido de 122.75)");
    EXPECT_EQ(entry.first().toText("kind"), "sale_void");
    EXPECT_EQ(entry.first().toText("user_name"), "Beto");

    EXPECT_FALSE(TableRepository().release(order, "Mesa 5", "Beto")) << "already gone";
    // The second release returned false, so it must not log again. countOf accepts a condition
    // after the table name.
    EXPECT_EQ(f.countOf("activity_log WHERE description LIKE 'Liberó%'"), 1);
}
