/*
 * Saves purchases through the repository and reads the tables back with plain SQL, so that what
 * was stored is checked apart from what the repository returns. The tests follow one purchase
 * through its effects: line checks, the reference number, stock and landed cost, the payment, the
 * log entry, the register's cash and the cost of recipes. Products have to be added before a line
 * is built for them, because the line looks up its product id at that moment. Failures are
 * provoked with database triggers, to tell what is undone from what stays.
 */
#include "purchases_fixture.h"

#include "data/cash/register_repository.h"
#include "data/finance/purchase_repository.h"
#include "data/models/row_fields.h"
#include "data/sales/document_reference.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const QString kSeq = DocumentReference::kPurchaseCounter;

class PurchaseRepositoryTest : public OnBothExecutors {
protected:
    PurchasesFixture f;

    // Leaving out the paid amount means paid in full, which is not the same as passing 0: that
    // buys on credit. The first argument of create is the due date, left empty here, and no
    // supplier id is given.
    SavedPurchase buy(const QList<PurchaseItem>& items, std::optional<double> paid = std::nullopt,
                      const PurchaseDetails& details = {}) {
        return PurchaseRepository(&f.db()).create({}, items, paid, std::nullopt, details);
    }
    Row purchaseRow(qint64 id) {
        return f.db().rawQuery("SELECT * FROM purchases WHERE id = ?", {id}).first();
    }
    // Ordered by id, so the movements come in the order they were written.
    Rows movesOf(const QString& code) {
        return f.db().rawQuery("SELECT * FROM stock_moves WHERE code = ? ORDER BY id", {code});
    }
};

INSTANTIATE_ON_BOTH_EXECUTORS(PurchaseRepositoryTest);

TEST_P(PurchaseRepositoryTest, ABoxOfTwelveRaisesStockByItsUnitsAndSetsTheUnitCost) {
    f.addProduct("LECHE", 5, 9);
    // Two boxes of 12 are 24 units, which on top of the 5 in stock make 29. The cost of 120 is per
    // box, so a unit costs 120 / 12 = 10.
    PurchaseItem box = f.line("LECHE", 2, 120);
    box.unitName = "Caja";
    box.unitFactor = 12;

    const Purchase p = buy({box}, std::nullopt, f.details(0, {}, {}, "Ana")).purchase;

    EXPECT_EQ(f.stockOf("LECHE"), 29);
    EXPECT_DOUBLE_EQ(f.costOf("LECHE"), 10);
    const Row item = f.db().rawQuery("SELECT * FROM purchase_items").first();
    // The purchase line keeps the terms it was bought in, 2 boxes at 120 for 240, while the stock
    // movement below counts units.
    EXPECT_EQ(item.toDouble("cost"), 120);
    EXPECT_EQ(item.toDouble("total"), 240);
    EXPECT_EQ(item.toDouble("unit_factor"), 12);
    EXPECT_EQ(item.toText("unit_name"), "Caja");
    const Rows moves = movesOf("LECHE");
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0].toText("kind"), "purchase");
    EXPECT_EQ(moves[0].toText("note"), "2 Caja × 12");
    EXPECT_EQ(moves[0].toDouble("qty"), 24);
    EXPECT_EQ(moves[0].toDouble("balance"), 29);
    EXPECT_EQ(moves[0].toText("reference"), p.reference);
    EXPECT_EQ(moves[0].toText("user_name"), "Ana");
}

TEST_P(PurchaseRepositoryTest, FreightBecomesTheLandedCostInWholeCents) {
    for (const char* code : {"A", "B", "C"})
        f.addProduct(code);

    // Each line is worth 10, so each carries a third of the freight of 100. Whole cents don't
    // divide evenly: the first line takes 33.34 and the others 33.33, and a unit then adds its
    // part of that share, 33.34 / 1, 33.33 / 2 and 33.33 / 4.
    buy({f.line("A", 1, 10), f.line("B", 2, 5), f.line("C", 4, 2.5)}, std::nullopt, f.details(100));

    EXPECT_NEAR(f.costOf("A"), 43.34, 1e-9);
    EXPECT_NEAR(f.costOf("B"), 5 + 33.33 / 2, 1e-9);
    EXPECT_NEAR(f.costOf("C"), 2.5 + 33.33 / 4, 1e-9);
    const Rows items = f.db().rawQuery("SELECT qty, landed_cost FROM purchase_items ORDER BY id");
    double landedValue = 0;
    for (const Row& item : items)
        landedValue += item.toDouble("qty") * item.toDouble("landed_cost");
    // The lines' 30 plus the freight of 100: the shares must add up to the freight with no cent
    // lost or gained.
    EXPECT_NEAR(landedValue, 130, 1e-9);
    // Freight is kept in its own column and stays out of the total.
    EXPECT_EQ(purchaseRow(1).toDouble("total"), 30);
    EXPECT_EQ(purchaseRow(1).toDouble("freight"), 100);
}

TEST_P(PurchaseRepositoryTest, ALineOfNothingSetsTheCostAndMovesNoStock) {
    f.addProduct("A", 3, 1);
    f.addProduct("B", 0, 1);

    // A line with quantity 0 has no units to carry freight, so B takes all 10 of it: 10 + 10 / 2 =
    // 15. A still gets its new cost of 7.
    buy({f.line("A", 0, 7), f.line("B", 2, 10)}, std::nullopt, f.details(10));

    EXPECT_EQ(f.stockOf("A"), 3);
    EXPECT_EQ(f.costOf("A"), 7);
    EXPECT_EQ(f.costOf("B"), 15);
    EXPECT_TRUE(movesOf("A").isEmpty());
    EXPECT_EQ(movesOf("B").size(), 1);
}

TEST_P(PurchaseRepositoryTest, TheSameProductTwiceAddsBothAndKeepsTheLaterCost) {
    f.addProduct("A", 1, 1);

    // Stock goes 1 + 2 + 3 = 6. The cost is that of the last line, 6, not an average of 8 and 6,
    // and each line leaves its own movement.
    buy({f.line("A", 2, 8), f.line("A", 3, 6)});

    EXPECT_EQ(f.stockOf("A"), 6);
    EXPECT_EQ(f.costOf("A"), 6);
    EXPECT_EQ(movesOf("A").size(), 2);
}

TEST_P(PurchaseRepositoryTest, ALineFoundByCodeOrByNoneIsStored) {
    f.addProduct("A", 1, 1);
    PurchaseItem byCode = f.line("A", 2, 3);
    // Without the id, the product can only be found by its code.
    byCode.productId.reset();

    // No product has the code NADA, so that line is stored with the purchase but has no stock to
    // move.
    buy({byCode, f.line("NADA", 4, 5)});

    EXPECT_EQ(f.stockOf("A"), 3);
    EXPECT_EQ(f.costOf("A"), 3);
    EXPECT_EQ(f.countOf("purchase_items"), 2);
    EXPECT_EQ(movesOf("A").size(), 1);
    EXPECT_TRUE(movesOf("NADA").isEmpty());
}

TEST_P(PurchaseRepositoryTest, ThePaidAmountIsKeptWithinTheTotal) {
    struct Case {
        std::optional<double> paid;
        double stored;
        const char* status;
    };
    // The total is 10 × 10 = 100. The paid amount is rounded to cents before it is compared with
    // it: 99.995 becomes 100 and settles the purchase, 99.994 becomes 99.99 and leaves a cent on
    // credit. More than the total is cut to 100, while a negative amount or NaN counts as 0.
    const Case cases[] = {
        {std::nullopt, 100, "paid"}, {99.995, 100, "paid"}, {99.994, 99.99, "credit"},
        {99.99, 99.99, "credit"},    {150, 100, "paid"},    {-5, 0, "credit"},
        {std::nan(""), 0, "credit"},
    };
    f.addProduct("A");
    for (const Case& c : cases) {
        const Purchase p = buy({f.line("A", 10, 10)}, c.paid).purchase;
        const Row row = purchaseRow(*p.id);
        const std::string name = c.paid ? std::to_string(*c.paid) : "none";
        EXPECT_EQ(row.toDouble("paid"), c.stored) << name;
        EXPECT_EQ(row.toText("status"), c.status) << name;
        EXPECT_EQ(p.paid, c.stored) << name;
        EXPECT_EQ(p.status, c.status) << name;
        // The purchases of the earlier cases are still in the table, so the payments are picked by
        // purchase id.
        const Rows payments =
            f.db().rawQuery("SELECT * FROM purchase_payments WHERE purchase_id = ?", {*p.id});
        // Nothing paid means no payment row, rather than a row of 0.
        ASSERT_EQ(payments.size(), c.stored > 0 ? 1 : 0) << name;
        if (c.stored > 0) {
            EXPECT_EQ(payments[0].toDouble("amount"), c.stored);
            EXPECT_EQ(payments[0].toText("method"), "Efectivo");
            EXPECT_EQ(payments[0].toText("note"), "Pago inicial");
            EXPECT_EQ(payments[0].toText("date"), row.toText("date"));
        }
    }
}

TEST_P(PurchaseRepositoryTest, WhatIsOwedIsStoredInWholeCentsAndTheUnitCostAsBought) {
    f.addProduct("A");
    f.addProduct("B");

    // 2.5 × 10.33 = 25.825 and 3 × 0.335 = 1.005: each line owes its cents.
    const Purchase p = buy({f.line("A", 2.5, 10.33), f.line("B", 3, 0.335)}, 10.005).purchase;

    const Rows items = f.db().rawQuery("SELECT total FROM purchase_items ORDER BY id");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].toDouble("total"), 25.83);
    EXPECT_EQ(items[1].toDouble("total"), 1.01);
    const Row row = purchaseRow(*p.id);
    // 25.83 + 1.01 = 26.84. Rounding once at the end would give 25.825 + 1.005 = 26.83, a cent
    // less than the lines show.
    EXPECT_EQ(row.toDouble("total"), 26.84) << "the sum of the lines as stored";
    EXPECT_EQ(p.total, 26.84);
    // Half a cent goes up here too, from 10.005 to 10.01, and the payment row must carry the same
    // amount.
    EXPECT_EQ(row.toDouble("paid"), 10.01);
    EXPECT_EQ(row.toText("status"), "credit");
    const Rows payments = f.db().rawQuery("SELECT amount, note FROM purchase_payments");
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments[0].toDouble("amount"), 10.01);
    EXPECT_EQ(payments[0].toText("note"), "Pago inicial");
    EXPECT_EQ(f.costOf("B"), 0.335) << "a unit cost is no money paid";
}

TEST_P(PurchaseRepositoryTest, APurchaseOfNothingOwesNothingAndPaysNothing) {
    f.addProduct("A");

    // Three units at cost 0 make a total of 0, which is already settled: the status is paid, with
    // no payment row.
    const Purchase p = buy({f.line("A", 3, 0)}).purchase;

    EXPECT_EQ(p.total, 0);
    EXPECT_EQ(p.status, "paid");
    EXPECT_EQ(f.countOf("purchase_payments"), 0);
}

TEST_P(PurchaseRepositoryTest, TheReturnedPurchaseIsTheStoredRow) {
    f.addProduct("A");
    const Purchase p = PurchaseRepository(&f.db())
                           .create("2025-04-30", {f.line("A", 2, 50)}, 40, std::nullopt,
                                   f.details(12.5, "Distribuidora Sula", 3))
                           .purchase;

    // Comparing the whole maps catches a field that is returned one way and stored another,
    // without naming each field.
    const Purchase stored = Purchase::fromMap(purchaseRow(*p.id));
    EXPECT_EQ(stored.toMap(), p.toMap());
    EXPECT_EQ(stored.dueDate, "2025-04-30");
    EXPECT_EQ(stored.supplier, "Distribuidora Sula");
    EXPECT_EQ(stored.userId, 3);
    EXPECT_TRUE(stored.isCredit());
    // 100 of goods less 40 paid. The freight of 12.5 is not part of what is owed.
    EXPECT_DOUBLE_EQ(stored.balance(), 60);
}

TEST_P(PurchaseRepositoryTest, TheReferenceTakesTheNextNumberOfTheCounter) {
    // The date part of the reference, 250314, comes from the clock, so the clock has to stand
    // still.
    const FixedClock clock(QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
    f.addProduct("A");
    struct Case {
        const char* stored;
        const char* reference;
        const char* after;
    };
    // The counter holds the last number used, so 6 gives 0007. Text that is no number counts as 0
    // and gives 0001. Four digits are a minimum width: after 9999 comes 10000, uncut.
    for (const Case& c : {Case{"6", "C-250314-0007", "7"}, Case{"abc", "C-250314-0001", "1"},
                          Case{"9999", "C-250314-10000", "10000"}}) {
        f.setMeta(kSeq, c.stored);
        EXPECT_EQ(buy({f.line("A", 1, 1)}).purchase.reference, c.reference);
        EXPECT_EQ(f.meta(kSeq), c.after);
    }
}

TEST_P(PurchaseRepositoryTest, TheLogNamesTheLinesTheTotalTheSupplierAndTheCredit) {
    f.addProduct("A");
    f.addProduct("B");
    // The log counts lines, not units: 2 products here, though 3 units enter. The total is 1234.50
    // + 2 × 0.25 = 1235.00, and paying 0 adds the words about credit.
    const Purchase p = buy({f.line("A", 1, 1234.5), f.line("B", 2, 0.25)}, 0,
                           f.details(0, "La Colonia", {}, "Beto"))
                           .purchase;

    const Rows entries = f.db().rawQuery("SELECT * FROM activity_log WHERE kind = 'purchase'");
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].toText("description"),
              "Registró una compra de 2 producto(s) por 1235.00 a La Colonia (al crédito)");
    EXPECT_EQ(entries[0].toText("reference"), p.reference);
    EXPECT_EQ(entries[0].toText("user_name"), "Beto");
}

TEST_P(PurchaseRepositoryTest, BadLinesAreRefusedBeforeAnythingIsWritten) {
    f.addProduct("Arroz", 4, 2);
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double qty;
        double cost;
        const char* sentence;
    };
    // NaN and infinity get the same sentence as a negative value. The limit holds for the amount
    // of the line, not only for the unit cost: 20,000,000 × 5 is 100,000,000, one cent over the
    // largest amount allowed.
    const Case cases[] = {
        {1, -0.01, "El costo de Arroz no puede ser negativo."},
        {1, std::nan(""), "El costo de Arroz no puede ser negativo."},
        {1, inf, "El costo de Arroz no puede ser negativo."},
        {-1, 5, "La cantidad de Arroz no puede ser negativa."},
        {std::nan(""), 5, "La cantidad de Arroz no puede ser negativa."},
        {inf, 5, "La cantidad de Arroz no puede ser negativa."},
        {1, 100'000'000, "El monto no puede pasar de L 99,999,999.99."},
        {20'000'000, 5, "El monto no puede pasar de L 99,999,999.99."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf([&] {
                      // A good line comes before the bad one, so a repository that wrote line by
                      // line while checking would leave traces of the first.
                      buy({f.line("Arroz", 1, 1), f.line("Arroz", c.qty, c.cost)});
                  }),
                  c.sentence);
    }
    EXPECT_EQ(messageOf([&] { buy({}); }), "La compra no tiene productos.");
    EXPECT_EQ(
        messageOf([&] { buy({f.line("Arroz", 1, 1)}, std::nullopt, f.details(100'000'000)); }),
        "El monto no puede pasar de L 99,999,999.99.");
    EXPECT_EQ(f.countOf("purchases"), 0);
    EXPECT_EQ(f.stockOf("Arroz"), 4);
    EXPECT_EQ(f.costOf("Arroz"), 2);
    // The counter is still unset: a refused purchase uses up no number.
    EXPECT_EQ(f.meta(kSeq), "");
}

TEST_P(PurchaseRepositoryTest, ACashPurchaseLowersTheOpenRegistersExpectedCash) {
    f.addProduct("A");
    const RegisterRepository registers(&f.db());
    const CashRegister open = registers.open(std::nullopt, "Ana", 500);
    ASSERT_EQ(registers.expectedCash(open), 500);

    // Paid in full, 4 × 50 = 200 leaves the register: 500 − 200 = 300.
    buy({f.line("A", 4, 50)});
    EXPECT_EQ(registers.expectedCash(open), 300);
    // Only the 30 paid leaves the drawer, not the 200 bought: 300 − 30 = 270.
    buy({f.line("A", 4, 50)}, 30);
    EXPECT_EQ(registers.expectedCash(open), 270);
}

TEST_P(PurchaseRepositoryTest, AFailedMovementLeavesNothingButTheUsedNumber) {
    f.addProduct("A", 2, 3);
    f.addProduct("B", 5, 7);
    f.setMeta(kSeq, "4");
    // The purchase gets through its checks and fails on the movement of B. The line for A carries
    // serials and the purchase a payment, so each table that written() counts would have had a row
    // to undo.
    f.failMovementOf("B");
    PurchaseItem phones = f.line("A", 2, 100);
    phones.serials = {"IMEI-1", "IMEI-2"};

    EXPECT_ANY_THROW(buy({phones, f.line("B", 1, 9)}, 50));

    EXPECT_EQ(f.written(), (QStringList{"purchases:0", "purchase_items:0", "purchase_payments:0",
                                        "serials:0", "stock_moves:0"}));
    EXPECT_EQ(f.stockOf("A"), 2);
    EXPECT_EQ(f.costOf("A"), 3);
    EXPECT_EQ(f.stockOf("B"), 5);
    EXPECT_EQ(f.costOf("B"), 7);
    // The number taken, 5, is not given back. The next purchase takes 6, which leaves a gap in the
    // references but never repeats one.
    EXPECT_EQ(f.meta(kSeq), "5");
    EXPECT_EQ(f.countOf("activity_log"), 0);
}

TEST_P(PurchaseRepositoryTest, RecipeCostsFollowThePurchase) {
    f.addProduct("HARINA", 0, 1);
    f.addCombo("PAN", "HARINA", 0.5);

    // PAN holds half a unit of HARINA, so its cost goes from 0 to 30 × 0.5 = 15 without PAN being
    // bought.
    const SavedPurchase saved = buy({f.line("HARINA", 10, 30)});

    EXPECT_EQ(f.costOf("PAN"), 15);
    EXPECT_EQ(saved.warning(), "");
}

TEST_P(PurchaseRepositoryTest, AFailedRecipeRefreshIsAWarningOnTheStoredPurchase) {
    f.addProduct("HARINA", 0, 1);
    f.addCombo("PAN", "HARINA", 0.5);
    // The trigger stops cost updates on combos only. HARINA is no combo, so its own cost is still
    // written and the failure falls on the recalculation alone.
    f.db().execute(
        "CREATE TRIGGER no_combo_cost BEFORE UPDATE OF cost ON products WHEN "
        "NEW.type = 'combo' BEGIN SELECT RAISE(ABORT, 'sin permiso'); END");

    // The recalculation failing must not throw: the purchase is already stored, and an error could
    // lead the user to enter it again.
    const SavedPurchase saved = buy({f.line("HARINA", 10, 30)});

    EXPECT_TRUE(saved.purchase.id);
    EXPECT_TRUE(
        saved.warning().startsWith("La compra quedó registrada, pero no se pudo recalcular "
                                   "el costo de los combos y recetas: "))
        << saved.warning().toStdString();
    EXPECT_EQ(f.countOf("purchases"), 1);
    EXPECT_EQ(f.costOf("HARINA"), 30);
    EXPECT_EQ(f.countOf("activity_log"), 1);
}

TEST_P(PurchaseRepositoryTest, TheRecentListNamesTheSupplierToShow) {
    const qint64 supplierId = f.db().insert("suppliers", {{"name", "Lácteos Sula"}});
    f.addProduct("A");
    PurchaseRepository repo(&f.db());
    // The linked supplier's name wins over the one typed on the purchase. Without a link the typed
    // name is shown, and with neither a fixed text stands in.
    repo.create({}, {f.line("A", 1, 1)}, std::nullopt, supplierId, f.details(0, "Viejo nombre"));
    repo.create({}, {f.line("A", 1, 1)}, std::nullopt, std::nullopt, f.details(0, "De paso"));
    repo.create({}, {f.line("A", 1, 1)}, std::nullopt, std::nullopt);

    QStringList shown;
    for (const RecentPurchase& r : repo.recentDetailed())
        shown << r.supplier;
    // Newest first, so the reverse of the order they were created in.
    EXPECT_EQ(shown, (QStringList{"Sin proveedor", "De paso", "Lácteos Sula"}));
}

TEST_P(PurchaseRepositoryTest, TheRecentListStopsAtFifty) {
    // One more row than the list holds. They share one date, so the date alone cannot put the last
    // one inserted, C-50, at the top.
    for (int i = 0; i < 51; ++i)
        f.db().insert("purchases", {{"reference", QStringLiteral("C-%1").arg(i)},
                                    {"date", "2025-01-01T10:00:00.000"},
                                    {"total", 1.0}});

    const QList<RecentPurchase> recent = PurchaseRepository(&f.db()).recentDetailed();
    ASSERT_EQ(recent.size(), 50);
    EXPECT_EQ(recent.first().purchase.reference, "C-50");
}

}  // namespace
