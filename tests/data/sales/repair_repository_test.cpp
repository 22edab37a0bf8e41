/*
 * Drives repairs through the repository from intake to delivery or closing, and checks the rows
 * each step leaves in repairs, parts, events, cash, stock, sales and the activity log. The usual
 * order is receive, which gives the id, then diagnose and addPart, which build the bill, then
 * deliver or close, which end the repair. Failed and refused calls are checked by comparing the
 * fixture's repairsWritten list before and after. The clock stands at kMarch5, so stored dates can
 * be compared exactly. The tests are instantiated for both executors.
 */
#include "repairs_fixture.h"

#include "core/date_time_text.h"
#include "data/cash/register_repository.h"
#include "data/finance/commission_repository.h"
#include "data/finance/receivable_repository.h"
#include "data/models/cash_movement.h"
#include "data/models/sale.h"
#include "data/reports/report_repository.h"
#include "data/sales/document_reference.h"
#include "data/sales/repair_repository.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>

#include <functional>
#include <limits>

namespace {

const QDateTime kMarch5(QDate(2026, 3, 5), QTime(10, 0));
// NaN compares false with everything, so a check such as `amount < 0` would let it through. The
// amounts below are therefore tried with NaN as well as with -1.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The query helpers join several columns into one text, so a single comparison checks them
// together and a failure shows the whole row.
class RepairRepositoryTest : public OnBothExecutors {
protected:
    // Stock figures in the tests start from these 10 screens.
    RepairRepositoryTest() { f.addProduct("PAN", 10, 75); }

    // The defaults give the label "Samsung A10", which the expected log texts contain, and no
    // advance, which means no cash movement.
    Repair receive(double advance = 0, Repair given = RepairsFixture::device("Samsung", "A10")) {
        return repo.receive(given, "Ana", advance);
    }
    // A repair with labour 300, two screens of 75 from stock and an advance of 100.
    qint64 workedOn() {
        // The bill is 300 + 2 x 75 = 450, and the advance leaves 350 to pay. The last argument of
        // the part, 40, is its cost and is not billed. Stock of PAN drops by 2.
        const qint64 id = *receive(100).id;
        repo.diagnose("Pantalla rota", 300, id, "Ana");
        repo.addPart(RepairsFixture::part("PAN", 2, 75, 40), id, "Ana");
        return id;
    }
    // The filter also fixes the category, the method and the null register and user. A movement
    // stored with any other value there drops out of the text, and the comparison fails. With no
    // movement the text is empty.
    QString cashNotes(const QString& type) {
        return f.text(
            "SELECT group_concat(amount || ':' || note, ';') FROM cash_movements WHERE type = ? "
            "AND category = 'Reparaciones' AND method = 'Efectivo' AND register_id IS NULL AND "
            "user_id IS NULL",
            {type});
    }
    // In SQL a NULL joined with || makes the whole result NULL. An event without a status shows as
    // "|text|user", so its status is stored as empty text.
    QString lastEvent(qint64 id) {
        return f.text(
            "SELECT status || '|' || description || '|' || user_name FROM repair_events WHERE "
            "repair_id = ? ORDER BY id DESC LIMIT 1",
            {id});
    }
    // Sorted by id and not by date, because under a fixed clock many entries carry the same
    // moment.
    QString lastEntry() {
        return f.text(
            "SELECT kind || '|' || reference || '|' || user_name || '|' || description "
            "FROM activity_log ORDER BY id DESC LIMIT 1");
    }
    // The quantity is signed: negative when a part leaves the stock, positive when it comes back.
    // The moves of all products are listed.
    QString stockMoves() {
        return f.text(
            "SELECT group_concat(kind || ':' || qty || ':' || reference, ';') FROM stock_moves");
    }

    // Members are built in the order they are declared, so the clock is fixed before the company
    // is created and before the repository is used.
    FixedClock clock{kMarch5};
    RepairsFixture f;
    RepairRepository repo;
};
INSTANTIATE_ON_BOTH_EXECUTORS(RepairRepositoryTest);

TEST_P(RepairRepositoryTest, ReferencesAreACounterOfFiveDigitsThatAFailedIntakeUsesUp) {
    EXPECT_EQ(receive().reference, "REP-00001");
    f.refuse("BEFORE INSERT ON repair_events");
    // The expected list is the present one with just the counter moved from 1 to 2. The number is
    // drawn outside the work that the failure undoes, so it stays used. The entry must be found
    // under exactly this text, since replace needs a valid index.
    QStringList expected = f.repairsWritten();
    expected.replace(expected.indexOf("repair_seq:1"), "repair_seq:2");
    EXPECT_ANY_THROW(receive(150));
    EXPECT_EQ(f.repairsWritten(), expected) << "no row, event or cash; the number is gone";
    f.allowAgain();
    EXPECT_EQ(receive().reference, "REP-00003");
    // Five digits are the padding and not a limit: after 99999 comes 100000, with six.
    f.setMeta(DocumentReference::kRepairCounter, "99999");
    EXPECT_EQ(receive().reference, "REP-100000");
}

TEST_P(RepairRepositoryTest, IntakeStoresTheDeviceWithItsAdvanceAsCash) {
    Repair given = RepairsFixture::device("Samsung", "A10", "Celular");
    // The given repair mixes fields that intake must set itself (id, date, status, labour,
    // diagnosis, sale) with fields it must keep (quote, serial, accessories, technician, promise).
    // Each value differs from what intake would set, so a copied one shows.
    given.id = 77;
    given.receivedAt = kMarch5.addDays(-9);
    given.status = Repair::kReady;
    given.labor = 900;
    given.diagnosis = "ya visto";
    given.saleId = 5;
    given.quoted = 800;
    given.serial = "IMEI-1";
    given.accessories = "Cargador";
    given.technicianName = "Luis";
    given.promisedAt = DateTimeText::isoLocal(QDateTime(QDate(2026, 3, 7), QTime(0, 0)));
    const Repair saved = repo.receive(given, "Ana", 150);
    EXPECT_NE(saved.id, 77);
    EXPECT_EQ(saved.receivedAt, kMarch5);
    EXPECT_EQ(saved.status, Repair::kReceived);
    EXPECT_DOUBLE_EQ(saved.labor, 0);
    EXPECT_TRUE(saved.diagnosis.isEmpty());
    EXPECT_FALSE(saved.saleId);
    // The advance comes from the argument of receive, in this case 150, and is stored on the
    // repair as well as in the cash movements.
    EXPECT_DOUBLE_EQ(saved.deposit, 150);
    EXPECT_DOUBLE_EQ(saved.quoted, 800);
    EXPECT_EQ(saved.serial, "IMEI-1");
    EXPECT_EQ(saved.accessories, "Cargador");
    EXPECT_EQ(saved.technicianName, "Luis");
    EXPECT_EQ(saved.promisedAt, given.promisedAt);
    EXPECT_EQ(cashNotes(CashMovement::kIncome), "150.0:Adelanto de reparación REP-00001");
    EXPECT_EQ(lastEvent(*saved.id), "received|Equipo recibido en el taller|Ana");
    EXPECT_EQ(lastEntry(), "sale|REP-00001|Ana|Recibió Samsung A10 para reparar");

    const qint64 cashBefore = f.countOf("cash_movements");
    EXPECT_EQ(receive(0, RepairsFixture::device("Apple")).deviceLabel(), "Apple")
        << "an empty device with a brand is accepted";
    // 0.004 rounds to 0.00 and so counts as no advance at all.
    EXPECT_EQ(receive(0.004).deposit, 0) << "to the cent";
    EXPECT_EQ(f.countOf("cash_movements"), cashBefore) << "no advance, no cash";
    EXPECT_EQ(repo.all().size(), 3);
}

TEST_P(RepairRepositoryTest, TotalsCountEveryPartAndTheLabourLessTheAdvance) {
    const qint64 id = workedOn();
    const RepairTotals worked = repo.totals(id);
    EXPECT_DOUBLE_EQ(worked.parts, 150);
    EXPECT_DOUBLE_EQ(worked.labor, 300);
    EXPECT_DOUBLE_EQ(worked.total, 450);
    EXPECT_DOUBLE_EQ(worked.balance, 350);
    // Half a cent is enough to show the rounding: 150 + 0.005 becomes 150.01, and the total and
    // the balance carry the same cent.
    repo.addPart(RepairsFixture::part("", 1, 0.005), id, "Ana");
    // No labour is passed, so the 300 stays. The quote of 5000 is so far from the bill that any
    // use of it would show in the totals.
    repo.diagnose("Pantalla rota", std::nullopt, id, "Ana", 5000.0);
    const RepairTotals totals = repo.totals(id);
    EXPECT_DOUBLE_EQ(totals.parts, 150.01) << "to the cent";
    EXPECT_DOUBLE_EQ(totals.labor, 300);
    EXPECT_DOUBLE_EQ(totals.total, 450.01);
    EXPECT_DOUBLE_EQ(totals.balance, 350.01) << "the quote plays no part";
    // An unknown repair gives four zeros and no error. None of the figures may be negative, so a
    // sum of 0 stands for all four.
    const RepairTotals none = repo.totals(999);
    EXPECT_DOUBLE_EQ(none.total + none.balance + none.parts + none.labor, 0);

    // An advance of 500 against a bill of 100 would make the balance -400. It is reported as 0,
    // and the 400 appears as giveBack.
    const qint64 overpaid = *receive(500).id;
    repo.diagnose("Nada grave", 100, overpaid, "Ana");
    EXPECT_DOUBLE_EQ(repo.totals(overpaid).balance, 0) << "never below 0";
    EXPECT_DOUBLE_EQ(repo.totals(overpaid).giveBack, 400) << "the advance past the bill";
    EXPECT_EQ(messageOf([&] { repo.deliver(overpaid, "Ana", 0, 0.01); }),
              "Está recibiendo más de lo que falta (0.00).");
    // 0.009 is under the cent that was refused just above, so it passes, but it is not added: paid
    // is 500 and not 500.009.
    const Sale sale = repo.deliver(overpaid, "Ana", 0, 0.009);
    EXPECT_DOUBLE_EQ(sale.paid, 500) << "what was handed over, no stray fraction";
    EXPECT_DOUBLE_EQ(sale.change(), 400);
    EXPECT_DOUBLE_EQ(repo.totals(overpaid).giveBack, 400) << "once delivered, what went back";
}

TEST_P(RepairRepositoryTest, DeliveryTakesAtMostTheBalanceWithinTheTolerance) {
    struct Case {
        double paidNow;
        const char* refusal;  // empty: delivered
    };
    // Each round has a balance of 350. 350.0095 is refused and 350.009 is accepted, so the limit
    // lies between them, just short of a whole cent. The sentence shows the balance, not the
    // amount offered.
    const Case cases[] = {{350.02, "Está recibiendo más de lo que falta (350.00)."},
                          {350.01, "Está recibiendo más de lo que falta (350.00)."},
                          {350.0095, "Está recibiendo más de lo que falta (350.00)."},
                          {350.009, ""}};
    for (const Case& c : cases) {
        const qint64 id = workedOn();
        // messageOf gives an empty text when the action does not throw, which is how the accepted
        // case matches its empty refusal.
        EXPECT_EQ(messageOf([&] { repo.deliver(id, "Ana", 30, c.paidNow); }),
                  QString::fromUtf8(c.refusal))
            << c.paidNow;
        // The first character of an empty C string is 0, so this is true just for the case without
        // a refusal.
        EXPECT_EQ(repo.byId(id)->isDelivered(), *c.refusal == 0) << c.paidNow;
    }
    // Three of the four deliveries were refused, so there is one sale, for the fourth repair,
    // REP-00004. Its paid amount is the advance of 100 plus 350, without the extra 0.009.
    EXPECT_EQ(f.countOf("sales"), 1);
    EXPECT_DOUBLE_EQ(f.number("SELECT paid FROM sales"), 450) << "settled to the cent";
    EXPECT_EQ(f.text("SELECT status FROM sales"), Sale::kPaid);
    EXPECT_EQ(cashNotes(CashMovement::kIncome).split(';').last(), "350.0:Reparación REP-00004")
        << "the register receives the balance, not 350.01";
}

TEST_P(RepairRepositoryTest, AnAdvancePastTheBillGoesBackOutOfTheRegisterAtDelivery) {
    const RegisterRepository registers;
    // The drawer starts with 500 and the advance adds 2000, which gives the 2500 expected before
    // delivery.
    const CashRegister opened = registers.open(std::nullopt, "Ana", 500);
    const qint64 id = *receive(2000).id;
    EXPECT_DOUBLE_EQ(repo.totals(id).giveBack, 0) << "no bill yet to give back from";
    repo.diagnose("Cambio de pantalla", 1150, id, "Ana");
    // The advance of 2000 less the bill of 1150 leaves 850 to give back, and nothing to collect.
    const RepairTotals before = repo.totals(id);
    EXPECT_DOUBLE_EQ(before.balance, 0);
    EXPECT_DOUBLE_EQ(before.giveBack, 850);
    EXPECT_DOUBLE_EQ(registers.expectedCash(opened), 2500) << "the whole advance, until delivery";

    // A delivery that fails at its last write leaves the file as it was.
    f.refuse("BEFORE INSERT ON repair_events WHEN NEW.status = 'delivered'");
    const QStringList untouched = f.repairsWritten();
    EXPECT_ANY_THROW(repo.deliver(id, "Ana", 30, 0));
    EXPECT_EQ(f.repairsWritten(), untouched) << "no sale, no change paid out";
    EXPECT_DOUBLE_EQ(registers.expectedCash(opened), 2500);
    f.allowAgain();

    // Nothing is collected now. The sale records the whole advance as paid, and the 850 above its
    // total leaves the register as an expense, so the income stays a single movement.
    const Sale sale = repo.deliver(id, "Ana", 30, 0);
    EXPECT_EQ(sale.status, Sale::kPaid);
    EXPECT_DOUBLE_EQ(sale.total, 1150);
    EXPECT_DOUBLE_EQ(sale.paid, 2000);
    EXPECT_DOUBLE_EQ(sale.change(), 850);
    EXPECT_EQ(cashNotes(CashMovement::kExpense), "850.0:Vuelto de adelanto REP-00001");
    EXPECT_EQ(cashNotes(CashMovement::kIncome), "2000.0:Adelanto de reparación REP-00001")
        << "nothing more comes in";
    // 500 + 2000 - 850 gives the same 1650. Without the expense the register would expect 2500 and
    // the count below would be 850 short.
    EXPECT_DOUBLE_EQ(registers.expectedCash(opened), 500 + 1150) << "only the shop's money";
    EXPECT_EQ(lastEvent(id),
              "delivered|Entregado con 30 días de garantía. Se devolvió 850.00 del adelanto|Ana");
    EXPECT_DOUBLE_EQ(repo.totals(id).balance, 0);
    EXPECT_DOUBLE_EQ(repo.totals(id).giveBack, 850);
    const CashRegister closed = registers.close(opened, 1650, {}, {});
    EXPECT_DOUBLE_EQ(*closed.expectedCash, 1650);
    EXPECT_DOUBLE_EQ(*closed.difference, 0) << "the cut balances to the cent";
}

TEST_P(RepairRepositoryTest, TheDeliveringUserSellsItAndALoosePartKeepsItsCost) {
    // The commission is based on profit, so this user's row depends on what the parts cost as well
    // as on what was sold.
    const qint64 seller =
        f.db().insert("users", {{"name", "Luis"},
                                {"username", "luis"},
                                {"pin", "1234"},
                                {"commission_percent", 10.0},
                                {"commission_base", CommissionRepository::kProfitBase}});
    const qint64 id = *receive().id;
    repo.diagnose("Pantalla", 200, id, "Luis");
    repo.addPart(RepairsFixture::part("", 1, 300, 150), id, "Luis");
    RepairPart screens = RepairsFixture::part("PAN", 2, 75, 40);
    // This part has a product id besides its code. Its own cost of 40 differs from the product's
    // 37.50, so the report below shows which of the two was used.
    screens.productId = qint64(f.number("SELECT id FROM products WHERE code = 'PAN'"));
    repo.addPart(screens, id, "Luis");
    // Labour 200, the loose part 300 and two screens at 75 make 650, paid in full. The last
    // argument names the seller; the user name alone does not link the sale to a user row.
    const Sale sale = repo.deliver(id, "Luis", 30, 650, seller);
    EXPECT_EQ(sale.userId, seller);
    EXPECT_EQ(qint64(f.number("SELECT user_id FROM sales WHERE id = ?", {*sale.id})), seller);
    // IFNULL turns a missing cost into '-'. Without it, || would make that line NULL and
    // group_concat would skip it.
    EXPECT_EQ(f.text("SELECT group_concat(code || ':' || IFNULL(cost, '-'), ';') FROM sale_items "
                     "ORDER BY id"),
              "MO:-;:150.0;PAN:-")
        << "the loose part keeps what it cost; a product's line reads its product";

    // A day on either side of the fixed clock puts the sale well inside the range.
    const QDateTime from = kMarch5.addDays(-1);
    const QDateTime to = kMarch5.addDays(1);
    // The screens cost 37.50 each on the catalogue; the loose part 150 more.
    EXPECT_DOUBLE_EQ(ReportRepository().summary(from, to).cost, 75 + 150);
    const QList<CommissionRow> rows = CommissionRepository().liquidation(from, to);
    ASSERT_EQ(rows.size(), 1) << "the sale counts for its seller";
    EXPECT_EQ(rows.first().userId, seller);
    EXPECT_EQ(rows.first().sales, 1);
    // The 225 is 2 x 37.50 + 150. The test takes net sales from the row itself and checks just the
    // costs taken off it; the small tolerance allows for floating-point error.
    EXPECT_NEAR(rows.first().profit, rows.first().netSales - 225, 1e-9);
}

TEST_P(RepairRepositoryTest, DeliveryBillsLabourAndPartsWithoutStockOrPaymentRows) {
    const qint64 id = workedOn();
    const qint64 entriesBefore = f.countOf("activity_log");
    // The 350 collected now and the advance of 100 make the 450 of the bill, so the sale is paid
    // and not on credit.
    const Sale sale = repo.deliver(id, "Luis", 30, 350);
    EXPECT_EQ(sale.status, Sale::kPaid);
    EXPECT_DOUBLE_EQ(sale.total, 450);
    EXPECT_DOUBLE_EQ(sale.paid, 450);
    EXPECT_EQ(sale.note, "Reparación REP-00001");
    EXPECT_TRUE(sale.caiNumber.isEmpty()) << "SAR is not configured";
    // The money shows up as the two cash movements checked below, one from the intake and one from
    // the delivery.
    EXPECT_EQ(f.countOf("sale_payments"), 0);
    EXPECT_EQ(f.text("SELECT group_concat(code || ':' || name || ':' || qty || ':' || price, ';') "
                     "FROM sale_items ORDER BY id"),
              "MO:Mano de obra · Samsung A10:1.0:300.0;PAN:PAN:2.0:75.0");
    // Adding the part already took it from stock, so billing must not do so again: 10 - 2 = 8, not
    // 6.
    EXPECT_EQ(stockMoves(), "repair:-2.0:REP-00001") << "only the part's, when it was added";
    EXPECT_DOUBLE_EQ(f.stockOf("PAN"), 8);
    EXPECT_EQ(cashNotes(CashMovement::kIncome),
              "100.0:Adelanto de reparación REP-00001;350.0:Reparación REP-00001");

    const Repair delivered = *repo.byId(id);
    EXPECT_EQ(delivered.status, Repair::kDelivered);
    EXPECT_EQ(delivered.saleId, sale.id);
    EXPECT_EQ(delivered.warrantyDays, 30);
    EXPECT_EQ(delivered.deliveredAt, DateTimeText::isoLocal(kMarch5));
    // The end is counted in elapsed seconds, 30 x 86400, and not in calendar days; the two can
    // differ by an hour across a clock change.
    EXPECT_EQ(DateTimeText::parseIsoLocal(delivered.warrantyUntil),
              kMarch5.addSecs(30 * 24 * 3600));
    EXPECT_TRUE(delivered.underWarranty(kMarch5.addDays(29)));
    EXPECT_EQ(lastEvent(id), "delivered|Entregado con 30 días de garantía|Luis");
    EXPECT_EQ(f.countOf("activity_log"), entriesBefore + 2)
        << "the sale's entry and the delivery's";
    EXPECT_EQ(lastEntry(), "sale|" + sale.reference + "|Luis|Entregó Samsung A10 (REP-00001)");
    EXPECT_DOUBLE_EQ(repo.totals(id).balance, 0);
}

TEST_P(RepairRepositoryTest, AShortPaymentLeavesACreditSaleWhoseCollectionsLowerTheBalance) {
    const qint64 id = workedOn();
    // The 50 paid now and the advance of 100 make 150 of the 450. The missing 300 turns the sale
    // into a credit and stays as the repair's balance.
    const Sale sale = repo.deliver(id, "Ana", 0, 50);
    EXPECT_EQ(sale.status, Sale::kCredit);
    EXPECT_DOUBLE_EQ(sale.paid, 150);
    EXPECT_DOUBLE_EQ(repo.totals(id).balance, 300);
    // The payment is made against the sale, without going through the repair repository: 300 - 120
    // = 180. A balance copied to the repair at delivery would still be 300.
    ReceivableRepository().registerPayment(*sale.id, 120, "Efectivo", {}, {}, {});
    EXPECT_DOUBLE_EQ(repo.totals(id).balance, 180) << "the sale's paid read fresh";
}

TEST_P(RepairRepositoryTest, WhatTheDeliveryBillsAndTheWarrantyItGives) {
    struct Case {
        const char* label;
        double labor;
        double parts;  // one loose part at this price, none when 0
        // 0 and nothing are different: 0 gives no warranty, while an absent value asks for the
        // default.
        std::optional<int> warranty;
        const char* defaultWarranty;  // nullptr: the key is missing
        const char* lines;
        const char* event;
        qint64 warrantySeconds;
    };
    // The order matters. All cases share one company, and a default set by one case stays for the
    // next, so the two cases with the key missing come first. "siete" then replaces the 7, and the
    // built-in 30 days apply again.
    const Case cases[] = {
        {"labour 0 with parts: no MO", 0, 80, 0, nullptr, "Tornillo", "Entregado sin garantía", 0},
        {"the default when none is given", 120, 0, std::nullopt, nullptr, "MO",
         "Entregado con 30 días de garantía", 30 * 24 * 3600},
        {"the company's default", 120, 0, std::nullopt, "7", "MO",
         "Entregado con 7 días de garantía", 7 * 24 * 3600},
        {"a default that is no whole number", 120, 0, std::nullopt, "siete", "MO",
         "Entregado con 30 días de garantía", 30 * 24 * 3600},
    };
    for (const Case& c : cases) {
        if (c.defaultWarranty)
            f.setMeta("repair_warranty_days", c.defaultWarranty);
        const qint64 id = *receive().id;
        repo.diagnose("d", c.labor, id, "Ana");
        if (c.parts > 0)
            repo.addPart(RepairsFixture::part("", 1, c.parts), id, "Ana");
        // Paying 0 is accepted as long as there is something to bill.
        const Sale sale = repo.deliver(id, "Ana", c.warranty, 0);
        // A loose part has an empty code, so its name is shown; labour appears under its code, MO.
        // Labour of 0 leaves no MO line, so the first case lists just the part.
        EXPECT_EQ(f.text("SELECT group_concat(CASE code WHEN '' THEN name ELSE code END, ',') "
                         "FROM sale_items WHERE sale_id = ?",
                         {*sale.id}),
                  c.lines)
            << c.label;
        const Repair delivered = *repo.byId(id);
        EXPECT_EQ(lastEvent(id), QStringLiteral("delivered|") + QString::fromUtf8(c.event) + "|Ana")
            << c.label;
        EXPECT_EQ(DateTimeText::parseIsoLocal(delivered.warrantyUntil),
                  kMarch5.addSecs(c.warrantySeconds))
            << c.label;
        // One second is enough to tell the cases apart, since a warranty of 0 days ends at the
        // very moment of delivery.
        EXPECT_EQ(delivered.underWarranty(kMarch5.addSecs(1)), c.warrantySeconds > 0) << c.label;
    }
}

TEST_P(RepairRepositoryTest, UnderSarTheDeliveryDrawsANumberOnlyWhenItIsSaved) {
    const qint64 first = workedOn();
    const qint64 second = workedOn();
    // Invoicing is switched on after both repairs have been worked on, so neither intake nor parts
    // can have used a fiscal number.
    f.configureSar(5);
    // The next number, 5, fills the last eight digits. This delivery collects nothing and still
    // draws its number, as the sale is saved on credit.
    EXPECT_EQ(repo.deliver(first, "Ana", 30, 0).caiNumber, "000-001-01-00000005");
    EXPECT_EQ(f.nextInvoiceNumber(), 6);

    // Refuses the update that would mark the repair as delivered. The sale and fiscal number 6
    // have to be undone with it, unlike the REP counter, where a failed intake uses its number up.
    f.refuse("BEFORE UPDATE ON repairs");
    const QStringList before = f.repairsWritten();
    EXPECT_ANY_THROW(repo.deliver(second, "Ana", 30, 350));
    EXPECT_EQ(f.repairsWritten(), before) << "no sale, number, cash or event";
    EXPECT_TRUE(repo.byId(second)->isOpen());
    f.allowAgain();
    EXPECT_EQ(repo.deliver(second, "Ana", 30, 350).caiNumber, "000-001-01-00000006")
        << "the retry bills once, with the number given back";
    EXPECT_EQ(f.countOf("sales"), 2);
}

TEST_P(RepairRepositoryTest, PartsFromStockMoveItAndLoosePartsNever) {
    const qint64 id = *receive().id;
    RepairPart loose = RepairsFixture::part("", 1, 20);
    // Both flags are set opposite to the outcome: the loose part claims to be taken and the stock
    // part does not. The repository must decide by where the part comes from.
    loose.taken = true;
    repo.addPart(loose, id, "Ana");
    RepairPart screen = RepairsFixture::part("PAN", 1.5, 75);
    screen.taken = false;
    repo.addPart(screen, id, "Ana");
    const QList<RepairPart> parts = repo.partsOf(id);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_FALSE(parts[0].taken) << "whatever flag was passed";
    EXPECT_TRUE(parts[1].taken);
    EXPECT_DOUBLE_EQ(f.stockOf("PAN"), 8.5);
    EXPECT_EQ(stockMoves(), "repair:-1.5:REP-00001");
    // The description writes the quantity with two decimals, 1.50, while the stock move keeps the
    // plain number.
    EXPECT_EQ(lastEvent(id), "|Repuesto: PAN x1.50|Ana");

    repo.removePart(*parts[0].id, id, "Ana");
    EXPECT_EQ(stockMoves(), "repair:-1.5:REP-00001") << "a loose part moves no stock";
    EXPECT_EQ(lastEvent(id), "|Se quitó el repuesto Tornillo|Ana");
    repo.removePart(*parts[1].id, id, "Luis");
    EXPECT_DOUBLE_EQ(f.stockOf("PAN"), 10);
    // The return is a new move of +1.5 and does not erase the first, so the moves add up to 0 and
    // the stock is back at 10.
    EXPECT_EQ(stockMoves(), "repair:-1.5:REP-00001;repair:1.5:Devuelto de REP-00001");
    EXPECT_EQ(lastEvent(id), "|Se quitó el repuesto PAN|Luis");
    EXPECT_TRUE(repo.partsOf(id).isEmpty());

    const QStringList before = f.repairsWritten();
    // The id was read before the part was removed, so it now points at nothing. The repair is
    // still open, which is why this is ignored and not refused.
    repo.removePart(*parts[1].id, id, "Ana");
    EXPECT_EQ(f.repairsWritten(), before) << "a part that vanished is nothing to remove";
}

TEST_P(RepairRepositoryTest, RemovingAPartOfAnotherRepairDoesNothing) {
    const qint64 mine = *receive().id;
    const qint64 other = *receive().id;
    repo.addPart(RepairsFixture::part("PAN", 1, 75), other, "Ana");
    const QStringList before = f.repairsWritten();
    // The part belongs to `other` while the repair named is `mine`. Both ids must match, or the
    // screen would return to stock while the other repair still needs it.
    repo.removePart(*repo.partsOf(other).first().id, mine, "Ana");
    EXPECT_EQ(f.repairsWritten(), before) << "a stale screen must not take another's part";
    EXPECT_EQ(repo.partsOf(other).size(), 1);
}

TEST_P(RepairRepositoryTest, ClosingWithoutDeliveryReturnsThePartsAndTheRefund) {
    struct Case {
        const char* status;
        const char* note;
        const char* reason;
        double refund;
        const char* storedNote;
        const char* event;
        const char* entry;  // after the label and ": Samsung A10 (REP-0000n)"
        const char* refunds;
    };
    // Note and reason are joined with " · " when both are present; a blank reason adds nothing,
    // and a NaN refund counts as none. The refund case must stay last: the cash text covers the
    // whole company, so it is empty just until then, and the third repair is the one numbered
    // REP-00003.
    const Case cases[] = {
        {"unclaimed", "", "x", 0, "x", "No reclamado. x", ". x", ""},
        {"unclaimed", "frágil", "  ", kNaN, "frágil", "No reclamado", "", ""},
        {"unrepaired", "frágil", "sin repuesto", 100, "frágil · sin repuesto",
         "Sin arreglo. sin repuesto. Se devolvió 100.00", ". sin repuesto",
         "100.0:Devolución de adelanto REP-00003"},
    };
    for (const Case& c : cases) {
        Repair given = RepairsFixture::device("Samsung", "A10");
        given.note = QString::fromUtf8(c.note);
        const qint64 id = *receive(100, given).id;
        repo.diagnose("d", 300, id, "Ana");
        repo.addPart(RepairsFixture::part("PAN", 2, 75), id, "Ana");
        repo.addPart(RepairsFixture::part("", 1, 10), id, "Ana");
        // 10 - 2 = 8 in each round, because the close in the round before put its two screens
        // back.
        EXPECT_DOUBLE_EQ(f.stockOf("PAN"), 8);
        const QString status = QString::fromLatin1(c.status);
        repo.close(QString::fromUtf8(c.reason), id, status, "Ana", c.refund);

        const Repair closed = *repo.byId(id);
        EXPECT_EQ(closed.status, status);
        EXPECT_EQ(closed.note, QString::fromUtf8(c.storedNote)) << c.event;
        EXPECT_EQ(closed.deliveredAt, DateTimeText::isoLocal(kMarch5));
        // The bill's figures stay as they were. Even when the 100 is refunded the deposit still
        // reads 100, and the refund is visible just as a cash movement and in the event.
        EXPECT_DOUBLE_EQ(closed.labor, 300);
        EXPECT_DOUBLE_EQ(closed.deposit, 100);
        EXPECT_DOUBLE_EQ(f.stockOf("PAN"), 10) << c.event;
        const QList<RepairPart> parts = repo.partsOf(id);
        ASSERT_EQ(parts.size(), 2) << "the parts stay listed";
        // The flag is cleared because the stock has the screens again; the loose part never had
        // it.
        EXPECT_FALSE(parts[0].taken || parts[1].taken);
        // The event carries the closing status, followed by label, reason and refund, each added
        // just when there is one.
        EXPECT_EQ(lastEvent(id), status + u'|' + QString::fromUtf8(c.event) + "|Ana");
        EXPECT_EQ(lastEntry(), "sale|" + closed.reference + "|Ana|" + Repair::label(status) +
                                   ": Samsung A10 (" + closed.reference + ")" +
                                   QString::fromUtf8(c.entry));
        EXPECT_EQ(cashNotes(CashMovement::kExpense), QString::fromUtf8(c.refunds)) << c.event;
        EXPECT_FALSE(closed.underWarranty(kMarch5));
    }
    // A positive quantity is a return, and the latest one names the third repair.
    EXPECT_EQ(f.text("SELECT reference FROM stock_moves WHERE qty > 0 ORDER BY id DESC LIMIT 1"),
              "Devuelto de REP-00003");
}

TEST_P(RepairRepositoryTest, DiagnosisAndStatusSteps) {
    const qint64 id = *receive().id;
    // The optional last argument is the quote. Labour and quote are separate figures: the event
    // mentions the 800 but not the 300.
    repo.diagnose("Pantalla rota", 300, id, "Ana", 800.0);
    Repair repair = *repo.byId(id);
    EXPECT_EQ(repair.status, Repair::kDiagnosed);
    EXPECT_EQ(repair.diagnosis, "Pantalla rota");
    EXPECT_DOUBLE_EQ(repair.labor, 300);
    EXPECT_DOUBLE_EQ(repair.quoted, 800);
    EXPECT_EQ(lastEvent(id), "diagnosed|Diagnóstico: Pantalla rota. Cotizado en 800.00|Ana");

    repo.setStatus(id, Repair::kRepairing, "Luis");
    EXPECT_EQ(lastEvent(id), "repairing|En reparación|Luis");
    // The first diagnosis moved the repair from received to diagnosed. This one comes while it is
    // being repaired and must not pull it back.
    repo.diagnose("Y el flex", std::nullopt, id, "Ana");
    repair = *repo.byId(id);
    EXPECT_EQ(repair.status, Repair::kRepairing) << "a later diagnosis keeps the status";
    EXPECT_DOUBLE_EQ(repair.labor, 300) << "none given: kept";
    EXPECT_DOUBLE_EQ(repair.quoted, 800);
    // The event still says diagnosed although the repair stays in repairing, so the status of the
    // last event is not always that of the repair.
    EXPECT_EQ(lastEvent(id), "diagnosed|Diagnóstico: Y el flex|Ana");

    const qint64 fresh = *receive().id;
    // Steps may be skipped: a repair that was just received goes straight to ready, without a
    // diagnosis.
    repo.setStatus(fresh, Repair::kReady, "Ana");
    EXPECT_EQ(repo.byId(fresh)->status, Repair::kReady);
    EXPECT_EQ(lastEvent(fresh), "ready|Listo para entregar|Ana");
    EXPECT_EQ(f.text("SELECT COUNT(*) FROM activity_log WHERE description LIKE 'Diag%' OR "
                     "description LIKE 'En rep%'"),
              "0")
        << "diagnoses and steps write no entry";
}

TEST_P(RepairRepositoryTest, EventsReadOldestFirstAndRepairsNewestFirst) {
    const qint64 id = *receive().id;
    // Moves the fixed clock by a minute, so the two events have different dates and the order by
    // time can be seen. The second repair below is received at this later time as well.
    clock.advance(60);
    repo.log(id, "Llamó el cliente", "Luis");
    const QList<RepairEvent> events = repo.eventsOf(id);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].description, "Equipo recibido en el taller");
    EXPECT_EQ(events[1].description, "Llamó el cliente");
    EXPECT_EQ(events[1].userName, "Luis");
    EXPECT_EQ(events[1].date, kMarch5.addSecs(60));
    // A logged remark carries no status, hence the leading bar.
    EXPECT_EQ(lastEvent(id), "|Llamó el cliente|Luis");
    const Repair newer = receive();
    ASSERT_EQ(repo.all().size(), 2);
    EXPECT_EQ(repo.all().first().id, newer.id) << "newest received first";
}

TEST_P(RepairRepositoryTest, EveryRefusalWritesNothing) {
    // Four repairs are prepared, one per state the refusals need: open with 350 to pay, delivered,
    // closed as unclaimed, and open with nothing to bill.
    const qint64 open = workedOn();
    const qint64 delivered = workedOn();
    repo.deliver(delivered, "Ana", 0, 0);
    const qint64 unclaimed = *receive(50).id;
    repo.close({}, unclaimed, Repair::kUnclaimed, "Ana", 0);
    const qint64 empty = *receive().id;
    // Labour is 0 and there are no parts, so the bill is zero. The quote of 500 does not count as
    // something to bill.
    repo.diagnose("d", 0, empty, "Ana", 500.0);
    // Switched on so that a fiscal number drawn by a refused delivery would show up in the list
    // compared below.
    f.configureSar(5);
    // Brand and kind of device are both blank. The model "A10" on its own is not enough to say
    // what the device is.
    const Repair noDevice = RepairsFixture::device("  ", "A10", " ");
    Repair noFault = RepairsFixture::device("Samsung");
    noFault.reportedFault = "  ";
    Repair badQuote = RepairsFixture::device("Samsung");
    badQuote.quoted = -1;
    Repair nanQuote = RepairsFixture::device("Samsung");
    nanQuote.quoted = kNaN;
    const auto part = [](double qty, double price, double cost) {
        return RepairsFixture::part("PAN", qty, price, cost);
    };
    const QString missing = "Esa reparación ya no existe.";
    const QString closed = "Esa reparación ya está cerrada.";
    const QString negativeAdvance = "El adelanto no puede ser negativo.";
    const QString negativeQuote = "El monto cotizado no puede ser negativo.";
    const QString negativeLabour = "La mano de obra no puede ser negativa.";
    const QString noQty = "La cantidad debe ser mayor que cero.";
    struct Case {
        const char* label;
        std::function<void()> action;
        QString sentence;
    };
    // Each action has to throw, since the expected sentence is never empty. Some cases sit close
    // to the limit: a refund of 100.01 against an advance of 100, or 351 against a balance of 350.
    // The part id 1 passed to removePart does not belong to the repairs named there; the missing
    // or closed repair is reported first, so the call is refused and not ignored.
    const Case cases[] = {
        {"receive: no device", [&] { repo.receive(noDevice, "Ana", 0); }, "Escribí qué equipo es."},
        {"receive: no fault", [&] { repo.receive(noFault, "Ana", 0); },
         "Escribí qué es lo que le pasa al equipo."},
        {"receive: advance -1", [&] { receive(-1); }, negativeAdvance},
        {"receive: advance NaN", [&] { receive(kNaN); }, negativeAdvance},
        {"receive: quote -1", [&] { repo.receive(badQuote, "Ana", 0); }, negativeQuote},
        {"receive: quote NaN", [&] { repo.receive(nanQuote, "Ana", 0); }, negativeQuote},
        {"diagnose: missing", [&] { repo.diagnose("d", 1, 999, "Ana"); }, missing},
        {"diagnose: delivered", [&] { repo.diagnose("d", 1, delivered, "Ana"); }, closed},
        {"diagnose: unclaimed", [&] { repo.diagnose("d", 1, unclaimed, "Ana"); }, closed},
        {"diagnose: labour -1", [&] { repo.diagnose("d", -1, open, "Ana"); }, negativeLabour},
        {"diagnose: labour NaN", [&] { repo.diagnose("d", kNaN, open, "Ana"); }, negativeLabour},
        {"diagnose: quote -1", [&] { repo.diagnose("d", 1, open, "Ana", -1.0); }, negativeQuote},
        {"diagnose: quote NaN", [&] { repo.diagnose("d", 1, open, "Ana", kNaN); }, negativeQuote},
        {"setStatus: missing", [&] { repo.setStatus(999, Repair::kReady, "Ana"); }, missing},
        {"setStatus: delivered", [&] { repo.setStatus(delivered, Repair::kReady, "Ana"); },
         "Esa reparación ya se entregó."},
        {"setStatus: closed", [&] { repo.setStatus(unclaimed, Repair::kReady, "Ana"); }, closed},
        {"setStatus: to delivered", [&] { repo.setStatus(open, Repair::kDelivered, "Ana"); },
         "Para entregar usá la entrega, que genera la factura."},
        {"deliver: missing", [&] { repo.deliver(999, "Ana", 0, 0); }, missing},
        {"deliver: delivered", [&] { repo.deliver(delivered, "Ana", 0, 0); }, closed},
        {"deliver: unclaimed", [&] { repo.deliver(unclaimed, "Ana", 0, 0); }, closed},
        {"deliver: nothing to bill", [&] { repo.deliver(empty, "Ana", 0, 0); },
         "Antes de entregar poné la mano de obra o los repuestos: una factura en cero no le sirve "
         "a nadie."},
        {"deliver: amount -1", [&] { repo.deliver(open, "Ana", 0, -1); },
         "El monto no puede ser negativo."},
        {"deliver: amount above", [&] { repo.deliver(open, "Ana", 0, 351); },
         "Está recibiendo más de lo que falta (350.00)."},
        {"deliver: amount NaN", [&] { repo.deliver(open, "Ana", 0, kNaN); },
         "El monto pagado no es un número válido."},
        {"close: not a close", [&] { repo.close("r", open, Repair::kReady, "Ana", 0); },
         "Ese no es un cierre sin entrega."},
        {"close: missing", [&] { repo.close("r", 999, Repair::kUnclaimed, "Ana", 0); }, missing},
        {"close: delivered", [&] { repo.close("r", delivered, Repair::kUnrepaired, "Ana", 0); },
         closed},
        {"close: unclaimed", [&] { repo.close("r", unclaimed, Repair::kUnclaimed, "Ana", 0); },
         closed},
        {"close: refund above the advance",
         [&] { repo.close("r", open, Repair::kUnrepaired, "Ana", 100.01); },
         "No se puede devolver más de lo que el cliente adelantó."},
        {"addPart: qty 0", [&] { repo.addPart(part(0, 10, 1), open, "Ana"); }, noQty},
        {"addPart: qty NaN", [&] { repo.addPart(part(kNaN, 10, 1), open, "Ana"); }, noQty},
        {"addPart: price -1", [&] { repo.addPart(part(1, -1, 1), open, "Ana"); },
         "El precio de PAN no puede ser negativo."},
        {"addPart: price NaN", [&] { repo.addPart(part(1, kNaN, 1), open, "Ana"); },
         "El precio de PAN no es un número válido."},
        {"addPart: cost -1", [&] { repo.addPart(part(1, 10, -1), open, "Ana"); },
         "El costo de PAN no puede ser negativo."},
        {"addPart: cost NaN", [&] { repo.addPart(part(1, 10, kNaN), open, "Ana"); },
         "El costo de PAN no puede ser negativo."},
        {"addPart: missing", [&] { repo.addPart(part(1, 10, 1), 999, "Ana"); }, missing},
        {"addPart: delivered", [&] { repo.addPart(part(1, 10, 1), delivered, "Ana"); }, closed},
        {"removePart: missing", [&] { repo.removePart(1, 999, "Ana"); }, missing},
        {"removePart: unclaimed", [&] { repo.removePart(1, unclaimed, "Ana"); }, closed},
    };
    // Taken once, before the loop, so each case is also compared with the state before all the
    // earlier ones.
    const QStringList before = f.repairsWritten();
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf(c.action), c.sentence) << c.label;
        EXPECT_EQ(f.repairsWritten(), before)
            << c.label << ": no row, event, cash, stock, sale, fiscal number or counter step";
    }
    // The refused closes and deliveries above must not have ended this repair.
    EXPECT_TRUE(repo.byId(open)->isOpen());
}

// Qt's messages of the whole road, whichever thread wrote them.
QMutex capturedMutex;
// Kept at file level because a Qt message handler is a plain function and cannot carry state of
// its own.
QStringList captured;
// Stores the message and does not pass it on, so nothing Qt reports during the test is printed.
// The lock is needed because Qt calls the handler on the thread that logs.
void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    const QMutexLocker lock(&capturedMutex);
    captured << message;
}

// Takes two repairs with the same code through every kind of step, one to delivery and one to
// closing, then looks for the code in the whole database and in all captured messages.
TEST_P(RepairRepositoryTest, TheUnlockCodeStaysInItsOwnColumn) {
    // The text is unlikely to occur anywhere else, so a match can just come from the field that
    // was set.
    const QString code = "PIN-7391-ZQ";
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    f.configureSar(1);
    for (const QString& end : {Repair::kDelivered, Repair::kUnclaimed}) {
        Repair given = RepairsFixture::device("Samsung", "A10");
        given.unlockCode = code;
        const qint64 id = *repo.receive(given, "Ana", 100).id;
        repo.diagnose("Pantalla", 300, id, "Ana", 400.0);
        repo.setStatus(id, Repair::kRepairing, "Ana");
        repo.addPart(RepairsFixture::part("PAN", 1, 75), id, "Ana");
        repo.addPart(RepairsFixture::part("", 1, 5), id, "Ana");
        // The loose part was added last, so it is the one removed; the screen stays on the bill.
        repo.removePart(*repo.partsOf(id).last().id, id, "Ana");
        repo.setStatus(id, Repair::kReady, "Ana");
        // The bill is 300 + 75 and the advance 100, so 275 is due and 1000 is refused. messageOf
        // catches the error, which brings the refusal into the search too and leaves the repair
        // open for the real ending below.
        messageOf([&] { repo.deliver(id, "Ana", 30, 1000); });
        if (end == Repair::kDelivered)
            repo.deliver(id, "Ana", 30, 100);
        else
            repo.close("No volvió", id, end, "Ana", 50);
        EXPECT_EQ(repo.byId(id)->unlockCode, code);
    }
    // Put back before the checks, so the list stops growing and later messages go to the usual
    // handler again.
    qInstallMessageHandler(previous);
    // Exactly one column must hold the code. An empty list would fail as well, so this also shows
    // that the search can find it.
    EXPECT_EQ(f.columnsHolding(code), (QStringList{"repairs.unlock_code"}));
    const QMutexLocker lock(&capturedMutex);
    EXPECT_TRUE(captured.filter(code).isEmpty()) << captured.filter(code).join('\n').toStdString();
    // The list outlives the test, which runs once per executor in the same process. Without this,
    // messages from one run would be searched again in the next.
    captured.clear();
}

}  // namespace
