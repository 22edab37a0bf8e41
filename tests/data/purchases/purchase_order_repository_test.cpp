/*
 * Follows a purchase order from its creation to the purchase it becomes when received.
 * PurchaseOrderRepository::create numbers and stores the order; receive turns it into a paid
 * purchase that moves stock, sets costs and marks the order. The second fixture adds products
 * tracked by serial number, where receive also needs one serial per unit. Much of the checking is
 * that a refused or failed step leaves stock, orders and counters as they were, and that an order
 * is received once even when two registers try together.
 */
#include "purchases_fixture.h"

#include "data/finance/purchase_order_repository.h"
#include "data/finance/purchase_repository.h"
#include "data/models/row_fields.h"
#include "data/sales/document_reference.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"
#include "support/register_race.h"

#include <gtest/gtest.h>

namespace {

const QString kSeq = DocumentReference::kPurchaseOrderCounter;

class PurchaseOrderRepositoryTest : public OnBothExecutors {
protected:
    PurchasesFixture f;

    // The starting stocks of 2 and 0 are the base for later checks: receiving the usual order of 3
    // and 2 units takes them to 5 and 2.
    PurchaseOrderRepositoryTest() {
        f.addProduct("ACEITE", 2, 30);
        f.addProduct("AZUCAR", 0, 5);
    }
    PurchaseOrderItem orderLine(const QString& code, double qty, double cost) {
        const PurchaseItem item = f.line(code, qty, cost);
        return {item.productId, item.code, item.name, qty, cost};
    }
    // Each call stores a new order and takes the next number. Its total is 3 x 12.5 + 2 x 7.25 =
    // 52, and user 4 is its author.
    PurchaseOrder order(std::optional<qint64> supplierId = std::nullopt,
                        const QString& supplierName = "Distribuidora Sula") {
        return PurchaseOrderRepository(&f.db()).create(
            "2025-03-10", {orderLine("ACEITE", 3, 12.5), orderLine("AZUCAR", 2, 7.25)}, supplierId,
            supplierName, 4);
    }
    // Reads the row again instead of relying on a copy in memory. The id must exist, since first()
    // needs a non-empty list.
    PurchaseOrder stored(qint64 id) {
        return PurchaseOrder::fromMap(
            f.db().rawQuery("SELECT * FROM purchase_orders WHERE id = ?", {id}).first());
    }
};

INSTANTIATE_ON_BOTH_EXECUTORS(PurchaseOrderRepositoryTest);

TEST_P(PurchaseOrderRepositoryTest, ReferencesFollowTheCounter) {
    // Fixes the date part of the references: 5 March 2025 is written 250305.
    const FixedClock clock(QDateTime(QDate(2025, 3, 5), QTime(8, 0)));
    EXPECT_EQ(order().reference, "PED-250305-0001");
    EXPECT_EQ(f.meta(kSeq), "1");
    EXPECT_EQ(order().reference, "PED-250305-0002");
    // The counter holds the last number used, so 41 leads to 0042.
    f.setMeta(kSeq, "41");
    EXPECT_EQ(order().reference, "PED-250305-0042");
    // Text that is not a number counts as 0, so numbering starts again at 0001 instead of failing.
    f.setMeta(kSeq, "muchos");
    EXPECT_EQ(order().reference, "PED-250305-0001");
}

TEST_P(PurchaseOrderRepositoryTest, AnOrderStoresItsLinesAndTotal) {
    const qint64 supplierId = f.db().insert("suppliers", {{"name", "Distribuidora Sula"}});
    const PurchaseOrder saved = order(supplierId);

    EXPECT_EQ(saved.total, 52.0);
    // Compares the whole row, so what create returns has to match what was stored, defaults
    // included.
    EXPECT_EQ(stored(*saved.id).toMap(), saved.toMap());
    EXPECT_EQ(saved.status, "open");
    EXPECT_EQ(saved.expectedDate, "2025-03-10");
    EXPECT_EQ(saved.userId, 4);
    const Rows totals = f.db().rawQuery(
        "SELECT total FROM purchase_order_items WHERE order_id = ? ORDER BY id", {*saved.id});
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals[0].toDouble("total"), 37.5);
    EXPECT_EQ(totals[1].toDouble("total"), 14.5);
    const QList<PurchaseOrderItem> items = PurchaseOrderRepository(&f.db()).itemsOf(*saved.id);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].code, "ACEITE");
    EXPECT_EQ(items[1].qty, 2);
    EXPECT_EQ(items[1].cost, 7.25);
}

TEST_P(PurchaseOrderRepositoryTest, TheListIsNewestFirst) {
    const PurchaseOrder first = order();
    const PurchaseOrder second = order(std::nullopt, "");

    const QList<PurchaseOrder> all = PurchaseOrderRepository(&f.db()).recent(25).shown;
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].id, second.id);
    EXPECT_EQ(all[1].id, first.id);
    // An order without a supplier has no id at all, not an id of 0.
    EXPECT_FALSE(all[0].supplierId);
    EXPECT_EQ(all[0].supplierName, "");
}

TEST_P(PurchaseOrderRepositoryTest, TheRecentOrdersStopAtTheirCountAndThePendingCountAll) {
    const PurchaseOrder oldest = order();
    order();
    const PurchaseOrder newest = order();
    PurchaseOrderRepository(&f.db()).receive(oldest, std::nullopt, QString());

    const RecentOrders recent = PurchaseOrderRepository(&f.db()).recent(2);
    ASSERT_EQ(recent.shown.size(), 2);
    EXPECT_EQ(recent.shown[0].id, newest.id);
    EXPECT_EQ(recent.pending, 2) << "the received one is left out, the one not shown counts";
    // With a limit of 0 the count is still 2, so it is not taken from the orders that are shown.
    EXPECT_EQ(PurchaseOrderRepository(&f.db()).recent(0).pending, 2);
}

TEST_P(PurchaseOrderRepositoryTest, AnOrderWithoutLinesIsRefusedAndUsesNoNumber) {
    EXPECT_EQ(messageOf([&] { PurchaseOrderRepository(&f.db()).create({}, {}, {}, {}, {}); }),
              "El pedido no tiene productos.");
    EXPECT_EQ(f.countOf("purchase_orders"), 0);
    // The counter was never written, so the refusal comes before a number is taken and leaves no
    // gap in the references.
    EXPECT_EQ(f.meta(kSeq), "");
}

TEST_P(PurchaseOrderRepositoryTest, ReceivingRecordsAPaidPurchaseOfTheOrder) {
    const qint64 supplierId = f.db().insert("suppliers", {{"name", "Distribuidora Sula"}});
    const PurchaseOrder saved = order(supplierId);

    const SavedPurchase received = PurchaseOrderRepository(&f.db()).receive(saved, 7, "Carla");

    const Purchase& p = received.purchase;
    EXPECT_EQ(p.total, 52.0);
    EXPECT_EQ(p.paid, 52.0);
    EXPECT_EQ(p.status, "paid");
    // Paid in full on receipt, so there is no date by which to pay.
    EXPECT_EQ(p.dueDate, "");
    EXPECT_EQ(p.supplierId, supplierId);
    EXPECT_EQ(p.supplier, "Distribuidora Sula");
    // The user who receives, 7, is recorded on the purchase and not the one who placed the order,
    // 4.
    EXPECT_EQ(p.userId, 7);
    EXPECT_TRUE(p.reference.startsWith("C-"));
    EXPECT_EQ(f.stockOf("ACEITE"), 5);
    // The cost becomes the one on the order, not an average with the units already in stock.
    EXPECT_EQ(f.costOf("ACEITE"), 12.5);
    EXPECT_EQ(f.stockOf("AZUCAR"), 2);
    const PurchaseOrder after = stored(*saved.id);
    EXPECT_TRUE(after.isReceived());
    EXPECT_EQ(after.purchaseId, p.id);
    const Rows payments = f.db().rawQuery("SELECT method, amount FROM purchase_payments");
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments[0].toText("method"), "Efectivo");
    EXPECT_EQ(payments[0].toDouble("amount"), 52.0);
    // One movement per line, under the name of the person who received the order.
    const Rows moves = f.db().rawQuery("SELECT user_name, note FROM stock_moves");
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0].toText("user_name"), "Carla");
    EXPECT_EQ(moves[0].toText("note"), "");
}

TEST_P(PurchaseOrderRepositoryTest, AReceivedOrderIsNotReceivedAgain) {
    const PurchaseOrder saved = order();
    // Still says open after the order is received, as a second window would hold it. The refusal
    // therefore has to rest on the stored status and not on the object passed in.
    const PurchaseOrder staleCopy = saved;
    PurchaseOrderRepository repo(&f.db());
    repo.receive(saved, {}, {});

    EXPECT_EQ(messageOf([&] { repo.receive(stored(*saved.id), {}, {}); }),
              "Este pedido ya fue recibido.");
    EXPECT_EQ(messageOf([&] { repo.receive(staleCopy, {}, {}); }), "Este pedido ya fue recibido.");
    EXPECT_EQ(f.countOf("purchases"), 1);
    EXPECT_EQ(f.stockOf("ACEITE"), 5);
}

TEST_P(PurchaseOrderRepositoryTest, TwoRegistersReceivingAtOnceMakeOnePurchase) {
    const PurchaseOrder saved = order();
    const auto receive = [&](AppDb& db) { PurchaseOrderRepository(&db).receive(saved, {}, {}); };

    QStringList refusals = raceOnRegisters(f.db(), {receive, receive});
    // Which register wins is not fixed, so the outcomes are sorted, with the empty one for success
    // first.
    refusals.sort();

    EXPECT_EQ(refusals, (QStringList{"", "Este pedido ya fue recibido."}));
    EXPECT_EQ(f.countOf("purchases"), 1);
    EXPECT_EQ(f.stockOf("ACEITE"), 5);
    // Two movements are the two lines of a single purchase; receiving twice would leave four.
    EXPECT_EQ(f.countOf("stock_moves"), 2);
}

TEST_P(PurchaseOrderRepositoryTest, AFailedPurchaseLeavesTheOrderOpen) {
    const PurchaseOrder saved = order();
    // AZUCAR is the second line, so ACEITE may already have gone in when it fails; its stock has
    // to return to 2.
    f.failMovementOf("AZUCAR");
    // Inserted directly because create refuses an order without lines. The refusal then comes from
    // saving the purchase, hence "La compra" and not "El pedido".
    const qint64 empty = f.db().insert(
        "purchase_orders", {{"reference", "PED-X"}, {"date", "2025-03-05T08:00:00.000"}});
    PurchaseOrderRepository repo(&f.db());

    EXPECT_ANY_THROW(repo.receive(saved, {}, {}));
    EXPECT_EQ(messageOf([&] { repo.receive(stored(empty), {}, {}); }),
              "La compra no tiene productos.");

    EXPECT_FALSE(stored(*saved.id).isReceived());
    EXPECT_FALSE(stored(empty).isReceived());
    EXPECT_EQ(f.countOf("purchases"), 0);
    EXPECT_EQ(f.stockOf("ACEITE"), 2);
}

TEST_P(PurchaseOrderRepositoryTest, DeletingAReceivedOrderKeepsItsPurchase) {
    const PurchaseOrder saved = order();
    PurchaseOrderRepository repo(&f.db());
    repo.receive(saved, {}, {});

    // The order and its lines go, but stock and cost stay as the purchase left them: deleting an
    // order does not undo its receipt.
    repo.remove(*saved.id);

    EXPECT_EQ(f.countOf("purchase_orders"), 0);
    EXPECT_EQ(f.countOf("purchase_order_items"), 0);
    EXPECT_EQ(f.countOf("purchases"), 1);
    EXPECT_EQ(f.stockOf("ACEITE"), 5);
    EXPECT_EQ(f.costOf("ACEITE"), 12.5);
}

TEST_P(PurchaseOrderRepositoryTest, AnOrderWithoutSupplierBecomesAPurchaseWithoutOne) {
    const PurchaseOrder saved = order(std::nullopt, "");
    const Row row =
        f.db().rawQuery("SELECT supplier_id, supplier_name FROM purchase_orders").first();
    // Stored as NULL, so it cannot be mistaken for the id of a supplier.
    EXPECT_TRUE(row.value("supplier_id").isNull());
    EXPECT_EQ(row.toText("supplier_name"), "");

    const Purchase p = PurchaseOrderRepository(&f.db()).receive(saved, {}, {}).purchase;
    EXPECT_FALSE(p.supplierId);
    EXPECT_EQ(p.supplier, "");
}

}  // namespace

class PurchaseOrderSerialsTest : public OnBothExecutors {
protected:
    PurchasesFixture f;
    PurchaseOrder phones;

    // An order of 3 Galaxy (kept by serial number) and 2 ACEITE.
    PurchaseOrderSerialsTest() {
        f.addProduct("GALAXY", 1, 4000);
        f.addProduct("ACEITE", 2, 30);
        f.db().execute("UPDATE products SET has_serials = 1 WHERE code = 'GALAXY'");
        // The one unit already in stock has its serial, so stock and serials agree before anything
        // is received.
        f.db().insert("serials", {{"code", "GALAXY"}, {"serial", "VIEJO1"}, {"status", "stock"}});
        QList<PurchaseOrderItem> lines;
        for (const auto& [code, qty] : {std::pair{"GALAXY", 3.0}, std::pair{"ACEITE", 2.0}}) {
            const PurchaseItem item = f.line(code, qty, 10);
            lines << PurchaseOrderItem{item.productId, item.code, item.name, qty, 10};
        }
        phones = PurchaseOrderRepository(&f.db()).create({}, lines, {}, {}, {});
    }
    // Asks the database because the phones object keeps the state it had when the order was
    // created.
    bool received() {
        return RowFields::firstInteger(f.db().rawQuery(
                   "SELECT COUNT(*) FROM purchase_orders WHERE id = ? AND status = 'received'",
                   {*phones.id})) == 1;
    }
    // Gives each serial as "serial|purchase reference|cost" in the order stored. VIEJO1 was
    // inserted without the last two and reads "VIEJO1||0".
    QStringList serialsInStock() {
        QStringList numbers;
        for (const Row& row :
             f.db().rawQuery("SELECT serial, purchase_ref, cost FROM serials WHERE code = "
                             "'GALAXY' AND status = 'stock' ORDER BY id"))
            numbers << row.toText("serial") + "|" + row.toText("purchase_ref") + "|" +
                           QString::number(row.toDouble("cost"));
        return numbers;
    }
};
INSTANTIATE_ON_BOTH_EXECUTORS(PurchaseOrderSerialsTest);

// ACEITE is on the order too but is not tracked by serial, so it must not be asked for.
TEST_P(PurchaseOrderSerialsTest, TheOrderNamesTheLinesThatNeedSerialsWithTheirUnits) {
    EXPECT_EQ(PurchaseOrderRepository(&f.db()).serialNeeds(*phones.id),
              (QList<SerialNeed>{{"GALAXY", "GALAXY", 3}}));
}

TEST_P(PurchaseOrderSerialsTest, ReceivingStoresOneSerialPerUnitWithTheStock) {
    // Serials are put in capitals and lose their spaces, inner ones included: "a1", " A2 " and "A
    // 3" are stored as A1, A2 and A3.
    const SavedPurchase saved = PurchaseOrderRepository(&f.db()).receive(
        phones, {}, "Carla", {{"GALAXY", {"a1", " A2 ", "A 3"}}});

    const QString ref = saved.purchase.reference;
    EXPECT_EQ(serialsInStock(), (QStringList{"VIEJO1||0", "A1|" + ref + "|10", "A2|" + ref + "|10",
                                             "A3|" + ref + "|10"}));
    EXPECT_EQ(f.stockOf("GALAXY"), 4) << "the stock and the counter's serials agree";
    EXPECT_EQ(f.stockOf("ACEITE"), 4);
    EXPECT_TRUE(received());
}

TEST_P(PurchaseOrderSerialsTest, WrongSerialsAreRefusedAndLeaveEverythingAsItWas) {
    struct Case {
        const char* what;
        QHash<QString, QStringList> serials;
        QString sentence;
    };
    // Blanks are dropped before counting, so four entries with two blanks count as 2 against 3
    // units. Repeats are looked for after the text is put in its stored form, which is why "a1"
    // clashes with "A1" and "viejo1" with the VIEJO1 in stock.
    const QList<Case> cases{
        {"none",
         {},
         "GALAXY: entran 3 unidad(es) y hay 0 número(s) de serie. Tiene que haber uno por cada "
         "una."},
        {"blanks count as none",
         {{"GALAXY", {"A1", " ", "", "A2"}}},
         "GALAXY: entran 3 unidad(es) y hay 2 número(s) de serie. Tiene que haber uno por cada "
         "una."},
        {"too many",
         {{"GALAXY", {"A1", "A2", "A3", "A4"}}},
         "GALAXY: entran 3 unidad(es) y hay 4 número(s) de serie. Tiene que haber uno por cada "
         "una."},
        {"one twice",
         {{"GALAXY", {"A1", "a1", "A3"}}},
         "El número A1 está dos veces en esta misma compra (en GALAXY)."},
        {"one already in stock",
         {{"GALAXY", {"A1", "viejo1", "A3"}}},
         "Este número ya estaba cargado: VIEJO1. Revisá si la compra ya se registró."},
    };
    PurchaseOrderRepository repo(&f.db());
    // Taken once, before the loop: as each refusal must write nothing, the same picture has to
    // hold after every case.
    const QStringList before = f.written();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(messageOf([&] { repo.receive(phones, {}, "Carla", c.serials); }), c.sentence);
        EXPECT_EQ(f.written(), before);
        EXPECT_FALSE(received());
        EXPECT_EQ(f.stockOf("GALAXY"), 1);
        // A refused receipt must not use up a purchase number, or the references would have a gap.
        EXPECT_EQ(f.meta(DocumentReference::kPurchaseCounter), "") << "no purchase number used";
    }
}
